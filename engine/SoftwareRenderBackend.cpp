#include "engine/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace eng {

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::create(int width, int height) {
  if (width <= 0 || height <= 0) {
    logf("engine", "offscreen frame of %d x %d refused", width, height);
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logf("engine", "offscreen frame not created: %s", SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logf("engine", "software renderer not created: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<SoftwareRenderBackend> backend(new SoftwareRenderBackend());
  backend->surface = surface;
  backend->setRenderer(renderer);
  return backend;
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
  releaseTextures();
  setRenderer(nullptr);
  if (surface) SDL_FreeSurface(surface);
}

Size SoftwareRenderBackend::getPixelSize() const {
  return Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
}

void SoftwareRenderBackend::endFrame() {
  finishFrame();
  // Runs the queued commands into the surface.
  SDL_RenderFlush(getRenderer());
}

bool SoftwareRenderBackend::saveFrame(const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    logf("engine", "frame not saved to %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

Color4B SoftwareRenderBackend::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  Color4B c;
  SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace eng
