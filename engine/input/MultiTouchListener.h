#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

// All-at-once listener: gets every touch of a phase that no single-touch listener swallowed,
// as one vector per phase. It never claims or swallows.
namespace eng {

class Event;
class Touch;

class MultiTouchListener : public EventListener {
 public:
  using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

  static MultiTouchListener* create();
  MultiTouchListener();
  bool init() { return true; }

  Callback onTouchesBegan;
  Callback onTouchesMoved;
  Callback onTouchesEnded;
  Callback onTouchesCancelled;
};

}  // namespace eng
