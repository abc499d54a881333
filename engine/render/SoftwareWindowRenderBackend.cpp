#include "engine/render/internal/SoftwareWindowRenderBackend.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<SoftwareWindowRenderBackend> SoftwareWindowRenderBackend::create(
    SDL_Window* window) {
  if (!window) return nullptr;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  std::unique_ptr<SoftwareRenderBackend> frame = SoftwareRenderBackend::create(w, h);
  if (!frame) {
    logAt(LogLevel::Warning, "engine", "no frame for the window");
    return nullptr;
  }
  // The frame is copied as it is, not blended over the window.
  SDL_SetSurfaceBlendMode(frame->getSurface(), SDL_BLENDMODE_NONE);
  std::unique_ptr<SoftwareWindowRenderBackend> backend(new SoftwareWindowRenderBackend());
  backend->window = window;
  backend->frame = std::move(frame);
  return backend;
}

SoftwareWindowRenderBackend::~SoftwareWindowRenderBackend() = default;

void SoftwareWindowRenderBackend::drawTriangles(Texture* texture, bool nearest,
                                                const Vertex* vertices, int vertexCount) {
  frame->drawTriangles(texture, nearest, vertices, vertexCount);
}

void SoftwareWindowRenderBackend::present() {
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  SDL_BlitSurface(frame->getSurface(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window);
}

void SoftwareWindowRenderBackend::targetResized() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const SDL_Surface* current = frame->getSurface();
  if (w <= 0 || h <= 0 || (w == current->w && h == current->h)) return;
  std::unique_ptr<SoftwareRenderBackend> resized = SoftwareRenderBackend::create(w, h);
  if (!resized) {
    logAt(LogLevel::Warning, "engine", "no frame of %d x %d for the window; keeping %d x %d", w, h,
          current->w, current->h);
    return;
  }
  SDL_SetSurfaceBlendMode(resized->getSurface(), SDL_BLENDMODE_NONE);
  resized->setDrawingThreads(frame->getDrawingThreads());
  frame = std::move(resized);
}

}  // namespace eng
