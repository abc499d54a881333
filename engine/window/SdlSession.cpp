#include "engine/window/SdlSession.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Sessions nest (a test may hold one while the game's frame loop holds another); SDL ends with
// the last.
int openSessions = 0;

}  // namespace

SdlSession::SdlSession() {
  ++openSessions;
  events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (!events) logAt(LogLevel::Warning, "engine", "no event queue: %s", SDL_GetError());
}

SdlSession::~SdlSession() {
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // SDL's own bookkeeping is freed only by SDL_Quit; the sound system, if still open, keeps its
  // own subsystem and is closed at process end.
  if (--openSessions == 0 && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlSession::startVideo() {
  if (video) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logAt(LogLevel::Warning, "engine", "no display: %s", SDL_GetError());
    return false;
  }
  video = true;
  return true;
}

}  // namespace eng
