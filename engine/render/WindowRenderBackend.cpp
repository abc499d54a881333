#include "engine/render/WindowRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SoftwareWindowRenderBackend.h"

namespace eng {

std::unique_ptr<RenderBackend> WindowRenderBackend::create(const std::string& title, int width,
                                                           int height,
                                                           const ContextAttributes& attributes) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logAt(LogLevel::Warning, "engine", "no display: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
  // A portrait frame taller than the desktop is shrunk to fit, keeping its shape. Window
  // coordinates equal frame pixels (no high-DPI doubling), so touches map one to one.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    double fit = std::min(0.95 * usable.w / width, 0.95 * usable.h / height);
    int fittedW = std::max(1, static_cast<int>(width * fit));
    int fittedH = std::max(1, static_cast<int>(height * fit));
    logf("engine", "window of %d x %d shrunk to %d x %d to fit the display", width, height, fittedW,
         fittedH);
    width = fittedW;
    height = fittedH;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (!window) {
    logAt(LogLevel::Warning, "engine", "window not created: %s", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    logAt(LogLevel::Warning, "engine", "no GPU renderer (%s); drawing in software", SDL_GetError());
    return SoftwareWindowRenderBackend::create(window);
  }
  std::unique_ptr<WindowRenderBackend> backend(new WindowRenderBackend());
  backend->window = window;
  backend->setRenderer(renderer);
  return backend;
}

WindowRenderBackend::~WindowRenderBackend() {
  releaseTextures();
  setRenderer(nullptr);
  if (window) SDL_DestroyWindow(window);
}

Size WindowRenderBackend::getPixelSize() const {
  int w = 0, h = 0;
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
  return Color4B((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff, (pixel >> 24) & 0xff);
}

void WindowRenderBackend::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
}

}  // namespace eng
