#pragma once

#include <functional>

#include "engine/input/TouchListener.h"

namespace eng {
class LayerColor;
}

class TapSprite;

// The parts every menu dialog is framed with: the dark shade over the page, the OK button at
// the bottom, and its swallowing listener handing each touch to the dialog's own handlers.
// What is made is returned unattached; the dialog adds it at the z-order it wants.
class DialogFrame {
 public:
  static eng::LayerColor* createShade();
  // The OK button placed three of its heights above the bottom; null when its picture is missing.
  static TapSprite* createOkButton(std::function<void()> onOk);
  // The dialog's onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled receive the
  // listener's touches.
  template <class Dialog>
  static void routeTouches(eng::TouchListener* listener, Dialog* dialog);
};

template <class Dialog>
void DialogFrame::routeTouches(eng::TouchListener* listener, Dialog* dialog) {
  listener->onTouchBegan = [dialog](eng::Touch* touch, eng::Event* event) {
    return dialog->onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [dialog](eng::Touch* touch, eng::Event* event) {
    dialog->onTouchMoved(touch, event);
  };
  listener->onTouchEnded = [dialog](eng::Touch* touch, eng::Event* event) {
    dialog->onTouchEnded(touch, event);
  };
  listener->onTouchCancelled = [dialog](eng::Touch* touch, eng::Event* event) {
    dialog->onTouchCancelled(touch, event);
  };
}
