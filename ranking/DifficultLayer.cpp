/*
 * Shows the difficulty cards and reports the one chosen. createUI() builds the OK button and the
 * three basic cards, then the stage's unlock state picks a layout that may add hell and god.
 * Touches starting on or moving over a card flip it, and its callback records the difficulty in
 * selected. OK passes that value to the callback and closes; back closes without reporting. Both
 * ways end in close(), which tells the opener before the node leaves the tree.
 */
#include "ranking/DifficultLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/TapSprite.h"

DifficultLayer* DifficultLayer::create(const Callback& callback, int difficulty) {
  return eng::createAutoreleased<DifficultLayer>(callback, difficulty);
}

bool DifficultLayer::init(const Callback& callback, int difficulty) {
  if (!ModalLayer::init()) return false;
  // Must be set before createUI(), which turns the card of this difficulty onto its back.
  selected = difficulty;
  createUI();
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
    // Only the OK button holds a press to be ended; the cards act at once on touches that begin or
    // move.
    okButton->touchCancelled(t, e);
  };
  this->callback = callback;
  return true;
}

SelectFlipButton* DifficultLayer::addCard(const char* front, const char* back,
                                          Util::DIFFICULT difficulty) {
  SelectFlipButton* card = SelectFlipButton::create(front, back);
  if (card == nullptr) {
    // A card without its picture cannot be shown or touched; the others still work.
    eng::logf("DifficultLayer", "card %s cannot be built", front);
    return nullptr;
  }
  // The tag is the key by which cardOf() finds the card again.
  card->setTag(difficulty);
  card->setCallback([this, difficulty] { selected = difficulty; });
  addChild(card, 0);
  // The list order matters: checkOnTouch() walks it backwards to match the drawing order, as all
  // cards share depth 0.
  cards.pushBack(card);
  return card;
}

void DifficultLayer::createUI() {
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 192)), 0);

  okButton = TapSprite::create("common_btn_ok.png", "common_btn_ok_on.png");
  okButton->setPosition(ViewPoint::bottom(0, 3 * okButton->getContentSize().height));
  okButton->setEndedCallback([this](eng::Ref*) { ok(); });
  addChild(okButton, 0);

  addCard("select_btn_easy.png", "select_btn_easy_on.png", DIFFICULT_EASY);
  addCard("select_btn_normal.png", "select_btn_normal_on.png", DIFFICULT_NORMAL);
  addCard("select_btn_hard.png", "select_btn_hard_on.png", DIFFICULT_HARD);

  GameData* data = GameData::getInstance();
  // Hell and god cards are created inside their layouts, so a layout must run before the
  // preselected card is looked up below.
  switch (data->getStageDifficultUnlock(data->getStage())) {
    case DIFFICULT_UNLOCK_HELL:
      addHellLayout();
      break;
    case DIFFICULT_UNLOCK_GOD:
      addGodLayout();
      break;
    default:
      addHardLayout();
      break;
  }

  // A preselected difficulty that this stage does not offer marks no card.
  if (SelectFlipButton* card = cardOf(selected)) card->flipBack();
}

namespace {

// Accepts null, so that one card that failed to build does not stop the rest from being laid out.
void place(SelectFlipButton* card, float x, float y) {
  if (card != nullptr) card->setPosition(ViewPoint::center(x, y));
}

float width(SelectFlipButton* card) {
  return card != nullptr ? card->getContentSize().width : 0;
}

float height(SelectFlipButton* card) {
  return card != nullptr ? card->getContentSize().height : 0;
}

}  // namespace

SelectFlipButton* DifficultLayer::cardOf(int difficulty) const {
  for (SelectFlipButton* card : cards) {
    if (card->getTag() == difficulty) return card;
  }
  return nullptr;
}

void DifficultLayer::addHardLayout() {
  SelectFlipButton* easy = cardOf(DIFFICULT_EASY);
  SelectFlipButton* normal = cardOf(DIFFICULT_NORMAL);
  SelectFlipButton* hard = cardOf(DIFFICULT_HARD);
  // With cards 200 wide the centres lie at -220, 0 and 220, which leaves gaps of 20.
  place(easy, -width(easy) - 20, 0);
  place(normal, 0, 0);
  place(hard, width(hard) + 20, 0);
}

void DifficultLayer::addHellLayout() {
  SelectFlipButton* hell = addCard("select_btn_hell.png", "select_btn_hell_on.png", DIFFICULT_HELL);
  SelectFlipButton* easy = cardOf(DIFFICULT_EASY);
  SelectFlipButton* normal = cardOf(DIFFICULT_NORMAL);
  SelectFlipButton* hard = cardOf(DIFFICULT_HARD);
  place(easy, -width(easy) - 20, 0);
  // Normal moves up and hell down by half their heights, so the pair meets at the centre line: at
  // a height of 120 the centres are 60 and -60.
  place(normal, 0, height(normal) / 2);
  place(hard, width(hard) + 20, 0);
  place(hell, 0, -height(hell) / 2);
}

void DifficultLayer::addGodLayout() {
  SelectFlipButton* hell = addCard("select_btn_hell.png", "select_btn_hell_on.png", DIFFICULT_HELL);
  SelectFlipButton* god = addCard("select_btn_god.png", "select_btn_god_on.png", DIFFICULT_GOD);
  SelectFlipButton* easy = cardOf(DIFFICULT_EASY);
  SelectFlipButton* normal = cardOf(DIFFICULT_NORMAL);
  SelectFlipButton* hard = cardOf(DIFFICULT_HARD);
  place(easy, -width(easy) - 20, 0);
  place(normal, 0, height(normal) / 2);
  place(hard, width(hard) + 20, 0);
  // Hell and god overlap the lower inner corners of easy and hard and are drawn over them.
  place(hell, -width(hell) / 2 - 20, -2 * height(hell) / 3);
  // For a card of 200 by 120 the centre is (120, -80); hell mirrors it at -120, leaving 40 between
  // the two.
  place(god, width(god) / 2 + 20, -2 * height(god) / 3);
}

// Later cards are drawn over earlier ones (hell and god over the corners of easy and hard), so
// they are asked first: a touch goes to the card the player sees there.
void DifficultLayer::checkOnTouch(eng::Touch* touch, eng::Event* event) {
  // The test comes before the decrement, so the unsigned index visits 2, 1, 0 for three cards and
  // an empty list is never entered.
  for (size_t i = cards.size(); i-- > 0;) {
    SelectFlipButton* card = cards.at(i);
    if (!card->onTouch(touch, event)) continue;
    // All cards, the touched one included, are told to show their front first; in the reverse
    // order this loop would undo the choice.
    for (SelectFlipButton* other : cards) other->flipFrontAnimation();
    card->flipBackAnimation();
    return;
  }
}

bool DifficultLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  checkOnTouch(touch, event);
  okButton->touchBegan(touch, event);
  return true;
}

void DifficultLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  // Cards are asked on moves too, so a finger sliding onto another card can change the choice.
  checkOnTouch(touch, event);
  okButton->touchMoved(touch, event);
}

void DifficultLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  okButton->touchEnded(touch, event);
}

void DifficultLayer::back() {
  // Leaving the parent may release the last reference, so this one keeps the object alive until
  // the method returns.
  eng::RefPtr<DifficultLayer> keep(this);
  close();
  eng::logf("DifficultLayer", "DifficultLayer back");
}

void DifficultLayer::setClosedCallback(const ClosedCallback& callback) {
  closedCallback = callback;
}

void DifficultLayer::ok() {
  eng::RefPtr<DifficultLayer> keep(this);
  // Runs before close(), so the choice is reported while the picker is still in the tree. Without
  // a tap on a card, the preselected value is passed on.
  if (callback) callback(static_cast<Util::DIFFICULT>(selected));
  close();
  BgmPlayer::getInstance().playSe("decide.mp3", false);
}

void DifficultLayer::close() {
  // The opener drops its pointer first, so it never holds a picker that has left the tree.
  ClosedCallback closed = std::move(closedCallback);
  // A moved-from function has no guaranteed state, so it is emptied explicitly; a second close()
  // then notifies nobody.
  closedCallback = nullptr;
  if (closed) closed();
  removeFromParent();
}
