// Reads the desktop's event queue once a frame. Closing the window, going to the background and
// back, resizes and the full-screen keys (F11, Alt+Enter) belong to the window and are handled
// here; every other event goes on to the input dispatcher, which makes touches and keys of it.
#pragma once

#include <functional>

namespace eng {

class Window;

class EventPump {
 public:
  struct Handlers {
    std::function<void()> quit;
    std::function<void()> background;
    std::function<void()> foreground;
    // The window took a new size (after the window's frame followed it).
    std::function<void()> resized;
  };

  // Polls until the queue is empty; without a started event queue it does nothing. The window
  // may be null (events without a window).
  static void poll(Window* window, const Handlers& handlers);
};

}  // namespace eng
