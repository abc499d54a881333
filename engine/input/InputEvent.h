#pragma once

#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"

// One raw input record as a platform reports it: touches in window pixels (origin top left),
// keys, and text typed through the keyboard or an input method. Live sources and the scripted
// source both queue these; the dispatcher converts positions into design coordinates.
namespace eng {

struct InputEvent {
  enum class Kind {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    CancelAllTouches,  // focus loss: every open touch is cancelled
    KeyPressed,
    KeyReleased,
    TextInput,    // committed text, UTF-8 (may be invalid; receivers clean it)
    TextEditing,  // input-method composition in progress; empty text ends it
  };

  Kind kind = Kind::TouchBegan;
  uint64_t frame = 0;  // the frame a scripted source plays it at; live input ignores it
  int id = 0;          // touch id
  float x = 0;         // window pixels, origin top left
  float y = 0;
  KeyCode key = KeyCode::None;
  std::string text;

  static InputEvent touch(Kind kind, int id, float x, float y, uint64_t frame = 0);
  static InputEvent keyEvent(Kind kind, KeyCode key, uint64_t frame = 0);
  static InputEvent textEvent(Kind kind, std::string text, uint64_t frame = 0);
};

}  // namespace eng
