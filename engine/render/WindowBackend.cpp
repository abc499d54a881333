#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/internal/SoftwareWindowRenderBackend.h"
#include "engine/render/internal/WindowRenderBackend.h"

namespace eng {

std::unique_ptr<RenderBackend> createWindowBackend(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    logAt(LogLevel::Warning, "engine", "no GPU renderer (%s); drawing in software", SDL_GetError());
    return SoftwareWindowRenderBackend::create(window);
  }
  return WindowRenderBackend::create(window, renderer);
}

}  // namespace eng
