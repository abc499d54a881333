/*
 * Turns image files, SDL surfaces and plain colours into textures whose pixels stay in CPU memory
 * as RGBA32. The file and solid-colour factories both end in createFromSurface, which lets
 * initWithSurface convert the pixels and returns the texture autoreleased. Ownership of the
 * surface moves along that path to the texture, whose destructor frees it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/internal/PictureRows.h"

namespace eng {

Texture* Texture::createFromFile(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    logAt(LogLevel::Warning, "engine", "picture not loaded: %s (%s)", file.c_str(), IMG_GetError());
    return nullptr;
  }
  Texture* texture = createFromSurface(loaded);
  if (texture) texture->path = file;
  return texture;
}

Texture* Texture::createFromSurface(SDL_Surface* source) {
  if (!source) return nullptr;
  Texture* texture = new Texture();
  if (!texture->initWithSurface(source)) {
    delete texture;
    return nullptr;
  }
  texture->autorelease();
  return texture;
}

Texture* Texture::createSolid(int w, int h, const Color4B& color) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
  return createFromSurface(surface);
}

bool Texture::initWithSurface(SDL_Surface* source) {
  SDL_Surface* converted = source;
  if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is given up whether or not the conversion worked, so callers must not free it. On
    // failure the member is still null, and deleting the half-made texture frees nothing twice.
    SDL_FreeSurface(source);
    if (!converted) {
      logAt(LogLevel::Warning, "engine", "picture could not be converted: %s", SDL_GetError());
      return false;
    }
  }
  surface = converted;
  width = surface->w;
  height = surface->h;
  return true;
}

Texture::~Texture() {
  if (surface) SDL_FreeSurface(surface);
}

Color4B Texture::getPixel(int x, int y) const {
  if (!surface || x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
  // Rows are stepped by pitch because SDL may pad them: with a pitch of 16, pixel (2, 1) starts at
  // byte 1 * 16 + 2 * 4 = 24.
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const uint8_t* p = row + x * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

const PictureRows& Texture::getRows() const {
  if (!rows) rows = std::make_unique<PictureRows>(surface);
  return *rows;
}

bool Texture::isOpaque() const {
  return getRows().isOpaque();
}

}  // namespace eng
