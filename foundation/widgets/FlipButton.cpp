/*
 * Connects touches to the shared turning machine: each handler tests the touch against the card's
 * box and asks for a turn to the back or the front. The button owns the state and both picture
 * names, while the machine changes the state through a pointer. Handlers may ask for the same turn
 * repeatedly, because a request already under way is ignored.
 */
#include "foundation/widgets/FlipButton.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "foundation/widgets/FlipTurn.h"

FlipButton* FlipButton::create(const std::string& front, const std::string& back) {
  return eng::createAutoreleased<FlipButton>(front, back);
}

bool FlipButton::init(const std::string& front, const std::string& back) {
  if (!eng::Node::init()) return false;
  frontImage = front;
  backImage = back;
  // Also gives this node the card's size, which getRect() depends on; without it the touch box
  // would not match the picture.
  card = FlipTurn::addCard(this, front, "FlipButton");
  if (card == nullptr) return false;
  state = FRONT;
  return true;
}

void FlipButton::setCallback(const Callback& value) {
  callback = value;
}

void FlipButton::flipBackAnimation() {
  FlipTurn::toBack(card, &state, backImage, BACK_HALF_TURN, getScaleX());
}

void FlipButton::flipFrontAnimation() {
  FlipTurn::toFront(card, &state, frontImage, FRONT_HALF_TURN, getScaleX());
}

void FlipButton::setDefault() {
  // The stop must come first: a turn left running would later swap the picture and overwrite the
  // state set here.
  card->stopAllActions();
  card->setTexture(frontImage);
  card->setScale(1.0f, 1.0f);
  state = FRONT;
}

eng::Rect FlipButton::getRect() const {
  return FlipTurn::cardRect(getContentSize());
}

bool FlipButton::isInside(eng::Touch* touch) const {
  // The touch is converted into the button's own space because the box is centred on the button's
  // origin.
  return getRect().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool FlipButton::onTouchBegan(eng::Touch* touch, eng::Event*) {
  if (isInside(touch)) flipBackAnimation();
  // The touch is accepted even when it starts off the card, so one that begins outside and slides
  // on still turns it.
  return true;
}

void FlipButton::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (isInside(touch)) {
    flipBackAnimation();
  } else {
    flipFrontAnimation();
  }
}

// The callback runs within the lift; the card stays on (or keeps turning to) its back.
void FlipButton::onTouchEnded(eng::Touch* touch, eng::Event*) {
  // Without a callback, a lift on the card takes the other branch and turns it to the front again.
  if (isInside(touch) && callback) {
    callback();
  } else {
    flipFrontAnimation();
  }
}

void FlipButton::onTouchCancelled(eng::Touch*, eng::Event*) {
  setDefault();
}
