/*
 * Runs both directions of a card turn with one routine, fed by a table that names each state's
 * role for that direction. From rest, a turn narrows the card to zero width, swaps the picture
 * while nothing shows, widens it and marks the rest state. A call during an opposite turn is
 * shortened according to how far that turn has got. The state is written partly at once and partly
 * by actions on the card, so it has to outlive those actions.
 */
#include "foundation/widgets/FlipTurn.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

eng::Sprite* FlipTurn::addCard(eng::Node* owner, const std::string& front, const char* ownerName) {
  eng::Sprite* card = eng::Sprite::create(front);
  if (card == nullptr || card->getTexture() == nullptr) {
    eng::logf(ownerName, "card picture %s cannot be loaded", front.c_str());
    return nullptr;
  }
  owner->addChild(card);
  owner->setContentSize(card->getContentSize());
  return card;
}

eng::Rect FlipTurn::cardRect(const eng::Size& size) {
  // Sizes are cut to whole pixels and halved as integers: 101 x 51 gives a box from (-50, -25)
  // that is still 101 x 51.
  int width = static_cast<int>(size.width);
  int height = static_cast<int>(size.height);
  return eng::Rect(static_cast<float>(-(width / 2)), static_cast<float>(-(height / 2)),
                   static_cast<float>(width), static_cast<float>(height));
}

void FlipTurn::toBack(eng::Sprite* card, FlipState* state, const std::string& backImage, float t,
                      float ownerScaleX) {
  // The values follow the field order of Direction: start, closing, opening, rest, otherOpening,
  // otherClosing. Swapping the last two would make a reversal show the wrong picture.
  turn({FRONT, FRONT_CLOSING, BACK_OPENING, BACK, FRONT_OPENING, BACK_CLOSING}, card, state,
       backImage, t, ownerScaleX);
}

void FlipTurn::toFront(eng::Sprite* card, FlipState* state, const std::string& frontImage, float t,
                       float ownerScaleX) {
  turn({BACK, BACK_CLOSING, FRONT_OPENING, FRONT, BACK_OPENING, FRONT_CLOSING}, card, state,
       frontImage, t, ownerScaleX);
}

// A reversal never resumes from the card's current width: its times follow from t alone.
void FlipTurn::turn(const Direction& d, eng::Sprite* card, FlipState* state,
                    const std::string& image, float t, float s) {
  // Already there or on the way: returning here keeps repeated calls, such as one per touch move,
  // from restarting the turn.
  if (*state == d.closing || *state == d.opening || *state == d.rest) return;
  // Drops the opposite turn's pending callbacks, which would otherwise still change the state and
  // picture.
  card->stopAllActions();

  auto setState = [state](FlipState next) {
    return eng::CallFunc::create([state, next] { *state = next; });
  };
  auto reachRest = setState(d.rest);
  // The image name and opening state are copied into the callback because it runs after this call
  // has returned and its arguments may be gone.
  auto swapPicture = eng::CallFunc::create([card, state, image, opening = d.opening] {
    *state = opening;
    card->setTexture(image);
  });
  auto shrink = [](float duration) { return eng::ScaleTo::create(duration, 0.0f, 1.0f); };
  auto grow = [](float duration) { return eng::ScaleTo::create(duration, 1.0f, 1.0f); };

  if (*state == d.otherClosing) {
    // This picture was narrowing: it only widens again.
    *state = d.opening;
    // The wanted picture is still on the card, so no swap is needed. The time is scaled by the
    // owner: t = 0.2 at scale 0.5 takes 0.1.
    card->runAction(eng::Sequence::create(grow(s * t), reachRest));
    return;
  }
  float closeTime = t;
  float openTime = t;
  if (*state == d.otherOpening) {
    // The other picture was already widening, so it has to narrow again first. Both parts together
    // take t instead of the 2t of a full turn: with t = 0.2, scale 1 splits it 0.1 and 0.1, scale
    // 0.5 splits it 0.05 and 0.15.
    double u = static_cast<double>(s) * t / 2;
    closeTime = static_cast<float>(u);
    openTime = static_cast<float>(t - u);
  }
  *state = d.closing;
  card->runAction(eng::Sequence::create(shrink(closeTime), swapPicture, grow(openTime), reachRest));
}
