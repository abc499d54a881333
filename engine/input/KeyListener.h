#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

// Key listener: told of key presses and releases. Every active key listener hears every key,
// front-most node first; keys an edit box is typing with never reach it.
namespace eng {

class Event;

class KeyListener : public EventListener {
 public:
  static KeyListener* create();
  KeyListener();
  bool init() { return true; }

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
