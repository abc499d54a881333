#pragma once

#include "engine/core/RefVector.h"
#include "foundation/ModalLayer.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

class TapSprite;

// A dialog whose touches all go to its tap buttons: every button sees every phase of every
// touch and decides for itself whether it was pressed. The buttons are children of the
// dialog; the list retains them too.
class TapButtonsLayer : public ModalLayer {
 public:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // A touch taken away ends every press it holds without a callback.
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }

 protected:
  eng::RefVector<TapSprite> buttons;
};
