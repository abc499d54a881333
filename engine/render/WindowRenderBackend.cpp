/*
 * Draws frames through an SDL renderer into a window, on top of the base class's batching.
 * endFrame() sends out what is batched, and present() then shows it. Pixel reads and saves belong
 * between the two, since SDL leaves the back buffer undefined after presenting.
 */
#include "engine/render/internal/WindowRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<WindowRenderBackend> WindowRenderBackend::create(SDL_Window* window,
                                                                 SDL_Renderer* renderer) {
  std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
  backend->window = window;
  backend->setRenderer(renderer);
  return backend;
}

WindowRenderBackend::~WindowRenderBackend() {
  // SDL textures belong to their renderer, so they go while it still exists.
  releaseTextures();
  setRenderer(nullptr);
}

Size WindowRenderBackend::getPixelSize() const {
  int w = 0, h = 0;
  // The output size is in pixels and can exceed the window's size on high-DPI displays.
  if (SDL_GetRendererOutputSize(getRenderer(), &w, &h) != 0) SDL_GetWindowSize(window, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void WindowRenderBackend::endFrame() {
  finishFrame();
  SDL_RenderFlush(getRenderer());
}

void WindowRenderBackend::present() {
  SDL_RenderPresent(getRenderer());
}

bool WindowRenderBackend::saveFrame(const std::string& path) {
  Size size = getPixelSize();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.width), static_cast<int>(size.height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  // A failed read short-circuits, so no PNG is written from an unfilled surface.
  bool ok = SDL_RenderReadPixels(getRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok)
    logAt(LogLevel::Warning, "engine", "frame not saved to %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

Color4B WindowRenderBackend::readPixel(int x, int y) {
  SDL_Rect r{x, y, 1, 1};
  uint32_t pixel = 0;
  if (SDL_RenderReadPixels(getRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
    return Color4B(0, 0, 0, 0);
  // Alpha is the top byte: 0x80FF4020 gives red 255, green 64, blue 32, alpha 128.
  return Color4B((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, (pixel >> 24) & 0xff);
}

}  // namespace eng
