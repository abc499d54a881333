#pragma once

// Key codes delivered to key listeners. Back is the platform back key (Escape or the
// window's back button on the desktop); the game's scenes test for it by value, so it stays 6.
namespace eng {

enum class KeyCode : int {
  None = 0,
  Back = 6,
  Enter = 35,
  Backspace = 67,
};

}  // namespace eng
