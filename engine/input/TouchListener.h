#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

// Single-touch listener: onTouchBegan decides whether the listener claims a touch; the later
// phases of a claimed touch go to the claimant only. With swallowing on, a claimed touch reaches
// no listener behind this one. The callbacks and the swallow flag may change at any time,
// also from inside a callback.
namespace eng {

class Event;
class Touch;

class TouchListener : public EventListener {
 public:
  static TouchListener* create();
  TouchListener();
  bool init() { return true; }

  void setSwallowTouches(bool on) { swallow = on; }
  bool isSwallowTouches() const { return swallow; }
  // Whether this listener holds the touch of that id.
  bool hasClaimed(int touchId) const;

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class InputDispatcher;

  void claim(int touchId);
  void unclaim(int touchId);

  bool swallow = false;
  std::vector<int> claimed;
};

}  // namespace eng
