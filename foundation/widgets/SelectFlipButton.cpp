/*
 * Holds one card sprite and the picture names of its two faces, and records the face in state. The
 * animated flips pass the card and the address of state to FlipTurn, while the plain flips set
 * picture and state themselves. A touch only reports to the callback and turns nothing.
 */
#include "foundation/widgets/SelectFlipButton.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "foundation/widgets/FlipTurn.h"

SelectFlipButton* SelectFlipButton::create(const std::string& front, const std::string& back) {
  return eng::createAutoreleased<SelectFlipButton>(front, back);
}

bool SelectFlipButton::init(const std::string& front, const std::string& back) {
  if (!eng::Node::init()) return false;
  frontImage = front;
  backImage = back;
  card = FlipTurn::addCard(this, front, "SelectFlipButton");
  if (card == nullptr) return false;
  state = FRONT;
  return true;
}

void SelectFlipButton::setCallback(const Callback& value) {
  callback = value;
}

void SelectFlipButton::flipBackAnimation() {
  FlipTurn::toBack(card, &state, backImage, HALF_TURN, getScaleX());
}

void SelectFlipButton::flipFrontAnimation() {
  FlipTurn::toFront(card, &state, frontImage, HALF_TURN, getScaleX());
}

void SelectFlipButton::flipBack() {
  card->setTexture(backImage);
  state = BACK;
}

void SelectFlipButton::flipFront() {
  card->setTexture(frontImage);
  state = FRONT;
}

eng::Rect SelectFlipButton::getRect() const {
  return FlipTurn::cardRect(getContentSize());
}

bool SelectFlipButton::onTouch(eng::Touch* touch, eng::Event*) {
  // The touch is converted to node space first, because getRect is built from the content size
  // alone, without the node's position.
  if (!getRect().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
  if (callback) callback();
  return true;
}
