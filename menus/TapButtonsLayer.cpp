/*
 * Passes each touch phase to all the buttons in list order, without stopping at one that reacts.
 */
#include "menus/TapButtonsLayer.h"

#include "foundation/widgets/TapSprite.h"

bool TapButtonsLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchBegan(touch, event);
  // True whatever the buttons made of the touch, and also when the list is empty.
  return true;
}

void TapButtonsLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
}

void TapButtonsLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
}

void TapButtonsLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchCancelled(touch, event);
}
