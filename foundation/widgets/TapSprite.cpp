/*
 * Turns the touch phases handed in by the owner into picture swaps and queued callbacks. Two
 * fields carry the state: ownedTouchId names the touch being followed, and pressed tells whether
 * that touch was last seen inside. The id stays set when the finger slides off, so sliding back
 * presses the button again.
 */
#include "foundation/widgets/TapSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/input/Touch.h"

TapSprite* TapSprite::create(const std::string& normal) {
  return create(normal, "");
}

TapSprite* TapSprite::create(const std::string& normal, const std::string& pressed) {
  auto* button = new TapSprite();
  button->initWithFiles(normal, pressed);
  button->autorelease();
  return button;
}

// A missing picture still gives a working (empty) button, never null.
bool TapSprite::initWithFiles(const std::string& normal, const std::string& pressed) {
  normalImage = normal;
  pressedImage = pressed;
  if (eng::Sprite::initWithFile(normal)) {
    beganCallback = nullptr;
    endedCallback = nullptr;
    this->pressed = false;
  }
  ownedTouchId = NO_TOUCH;
  return true;
}

void TapSprite::setBeganCallback(const Callback& callback) {
  beganCallback = callback;
}
void TapSprite::setEndedCallback(const Callback& callback) {
  endedCallback = callback;
}

void TapSprite::setTexture(const std::string& normal) {
  normalImage = normal;
  // The base class is named on purpose: an unqualified call would pick this override again and
  // recurse without end.
  eng::Sprite::setTexture(normalImage);
}

void TapSprite::setTexture(const std::string& normal, const std::string& pressed) {
  pressedImage = pressed;
  setTexture(normal);
}

eng::Rect TapSprite::getRect() const {
  int width = static_cast<int>(getContentSize().width);
  int height = static_cast<int>(getContentSize().height);
  // The halves are whole numbers: a width of 51 at x = 100 gives a box from 75 to 126.
  return eng::Rect(getPositionX() - width / 2, getPositionY() - height / 2,
                   static_cast<float>(width), static_cast<float>(height));
}

bool TapSprite::isInside(eng::Touch* touch) const {
  eng::Vec2 local = convertToNodeSpace(touch->getLocation());
  // In node space the box starts at the sprite's corner, unlike getRect, which works from the
  // position.
  eng::Rect box(0, 0, static_cast<float>(static_cast<int>(getContentSize().width)),
                static_cast<float>(static_cast<int>(getContentSize().height)));
  return box.containsPoint(local);
}

// The callback runs at the button's next action step, with the button as its argument.
void TapSprite::runLater(const Callback& callback) {
  // The queued action owns this copy, so setting another callback before the next step does not
  // alter the one already due.
  Callback copy = callback;
  runAction(eng::CallFunc::create([this, copy] { copy(this); }));
}

bool TapSprite::touchBegan(eng::Touch* touch, eng::Event*) {
  if (!isVisible() || !isInside(touch)) return false;
  beganAnimation();
  pressed = true;
  if (beganCallback) runLater(beganCallback);
  ownedTouchId = touch->getId();
  return true;
}

bool TapSprite::touchMoved(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return false;
  // A hidden button keeps its touch but leaves the pressed flag as it was.
  if (!isVisible()) return true;
  bool inside = isInside(touch);
  // Coming back inside restores the pressed look without running the began callback a second time.
  if (!pressed && inside) {
    beganAnimation();
    pressed = true;
  } else if (pressed && !inside) {
    endedAnimation();
    pressed = false;
  }
  return true;
}

bool TapSprite::touchEnded(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return false;
  ownedTouchId = NO_TOUCH;
  // The flag left by the last move decides, not the place of release, so a finger that slid off
  // ends the press with no callback.
  if (pressed) {
    if (endedCallback) runLater(endedCallback);
    endedAnimation();
    pressed = false;
  }
  return true;
}

bool TapSprite::touchCancelled(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != ownedTouchId) return false;
  ownedTouchId = NO_TOUCH;
  if (pressed) {
    endedAnimation();
    pressed = false;
  }
  return true;
}

void TapSprite::beganAnimation() {
  if (pressedImage.empty()) return;
  // Going through the base class leaves normalImage untouched, which endedAnimation needs to
  // restore the picture.
  eng::Sprite::setTexture(pressedImage);
}

void TapSprite::endedAnimation() {
  if (pressedImage.empty()) return;
  eng::Sprite::setTexture(normalImage);
}
