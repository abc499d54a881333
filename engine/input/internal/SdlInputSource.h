#pragma once

#include <SDL.h>

#include <map>

// Turns SDL desktop events into raw input for the dispatcher: the left mouse button is touch 0,
// touch-screen fingers are touches of their own (ids from 1), Escape and the back buttons are
// the back key, and focus loss, a lost mouse grab or going to the background cancels every
// open touch.
namespace eng {

class InputDispatcher;

class SdlInputSource {
 public:
  void handleEvent(const SDL_Event& event, InputDispatcher& dispatcher);

 private:
  int fingerId(SDL_FingerID finger, bool allocate);
  void handleWindowEvent(const SDL_WindowEvent& event, InputDispatcher& dispatcher);
  void handleKey(const SDL_KeyboardEvent& event, InputDispatcher& dispatcher);
  void cancelAll(InputDispatcher& dispatcher);

  bool mouseDown = false;
  std::map<SDL_FingerID, int> fingers;
};

}  // namespace eng
