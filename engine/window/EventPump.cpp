/*
 * Drains the SDL event queue, runs the owner's handlers for quit, background, foreground and
 * resize, and hands events on to the input dispatcher. A break leaves only the switch, so events
 * handled here are passed on too; only the full-screen keys are held back, by continue.
 */
#include "engine/window/EventPump.h"

#include <SDL.h>

#include "engine/input/InputDispatcher.h"
#include "engine/window/Window.h"

namespace eng {

namespace {

// Handlers left unset are skipped, since calling an empty std::function throws.
void call(const std::function<void()>& handler) {
  if (handler) handler();
}

bool isFullscreenKey(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  return key.sym == SDLK_F11 ||
         ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
}

}  // namespace

void EventPump::poll(Window* window, const Handlers& handlers) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        call(handlers.quit);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        call(handlers.background);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        call(handlers.foreground);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) call(handlers.background);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) call(handlers.foreground);
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
          // The render backend learns of the new size before the resized handler runs.
          window->sizeChanged();
          call(handlers.resized);
        }
        break;
      case SDL_KEYDOWN:
        if (isFullscreenKey(event.key)) {
          // A key held down sends repeats; without this test the mode would flip back and forth.
          if (!event.key.repeat && window) window->toggleFullscreen();
          continue;  // not a key of the game
        }
        break;
      default:
        break;
    }
    InputDispatcher::getInstance()->handleSdlEvent(event);
  }
}

}  // namespace eng
