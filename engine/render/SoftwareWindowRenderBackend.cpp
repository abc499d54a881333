#include "engine/render/SoftwareWindowRenderBackend.h"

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
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The frame is copied as it is, not blended over the window.
  SDL_SetSurfaceBlendMode(frame->getSurface(), SDL_BLENDMODE_NONE);
  std::unique_ptr<SoftwareWindowRenderBackend> backend(new SoftwareWindowRenderBackend());
  backend->window = window;
  backend->frame = std::move(frame);
  return backend;
}

SoftwareWindowRenderBackend::~SoftwareWindowRenderBackend() {
  frame.reset();
  if (window) SDL_DestroyWindow(window);
}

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

void SoftwareWindowRenderBackend::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace eng
