// A frame saved as a PNG, read back as RGBA so that a test can look at what was drawn where, and
// a check that a sprite's own picture is what the frame shows in the sprite's place. Pixels are
// window pixels with y down; design points are y up, one point per pixel (the tests' frames).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

namespace hvtest {

class SavedPicture {
 public:
  explicit SavedPicture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~SavedPicture() { SDL_FreeSurface(surface); }
  SavedPicture(const SavedPicture&) = delete;
  SavedPicture& operator=(const SavedPicture&) = delete;

  bool isLoaded() const { return surface != nullptr; }
  int width() const { return surface ? surface->w : 0; }
  int height() const { return surface ? surface->h : 0; }

  // Transparent black outside the picture.
  eng::Color4B pixel(int x, int y) const {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {0, 0, 0, 0};
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    return eng::Color4B(p[0], p[1], p[2], p[3]);
  }
  eng::Color4B at(eng::Vec2 point) const {
    return pixel(static_cast<int>(point.x), height() - 1 - static_cast<int>(point.y));
  }

 private:
  SDL_Surface* surface = nullptr;
};

// Whether the frame shows the sprite's picture where the sprite is: a grid of points inside the
// sprite, each where its picture is opaque and the frame reaches, must in two cases of three hold
// the picture's colour (tinted by the sprite's colour). What lies over the sprite (a label, a
// number) spoils some points; a picture that is missing, covered, dimmed or drawn elsewhere spoils
// most.
inline ::testing::AssertionResult showsItsPicture(const SavedPicture& frame,
                                                  const eng::Sprite* sprite) {
  if (sprite == nullptr || sprite->getTexture() == nullptr) {
    return ::testing::AssertionFailure() << "no sprite or no picture";
  }
  const eng::Texture* texture = sprite->getTexture();
  const std::string name = std::filesystem::path(texture->getPath()).filename().string();
  const eng::Rect rect = sprite->getTextureRect();
  const eng::Size size = sprite->getContentSize();
  const eng::Color3B tint = sprite->getDisplayedColor();
  constexpr int kGrid = 9;
  constexpr int kTolerance = 40;
  int opaque = 0;
  int matching = 0;
  for (int i = 1; i < kGrid; ++i) {
    for (int j = 1; j < kGrid; ++j) {
      const float fx = static_cast<float>(i) / kGrid;
      const float fy = static_cast<float>(j) / kGrid;
      const float u = sprite->isFlippedX() ? 1.0f - fx : fx;
      const float v = sprite->isFlippedY() ? fy : 1.0f - fy;  // the picture's rows run down
      const eng::Color4B texel =
          texture->getPixel(static_cast<int>(rect.origin.x + u * rect.size.width),
                            static_cast<int>(rect.origin.y + v * rect.size.height));
      const eng::Color4B shown =
          frame.at(sprite->convertToWorldSpace(eng::Vec2(fx * size.width, fy * size.height)));
      // Points off the frame (a card half below the edge) say nothing.
      if (texel.a < 255 || shown.a == 0) continue;
      ++opaque;
      const auto near = [&](uint8_t pictured, uint8_t by, uint8_t drawn) {
        return std::abs(pictured * by / 255 - drawn) <= kTolerance;
      };
      if (near(texel.r, tint.r, shown.r) && near(texel.g, tint.g, shown.g) &&
          near(texel.b, tint.b, shown.b)) {
        ++matching;
      }
    }
  }
  const eng::Vec2 origin = sprite->convertToWorldSpace(eng::Vec2(0, 0));
  const eng::Vec2 corner = sprite->convertToWorldSpace(eng::Vec2(size.width, size.height));
  auto result = opaque >= 8 && matching * 3 >= opaque * 2 ? ::testing::AssertionSuccess()
                                                          : ::testing::AssertionFailure();
  return result << name << " between (" << origin.x << ", " << origin.y << ") and (" << corner.x
                << ", " << corner.y << "): " << matching << " of " << opaque
                << " opaque points shown";
}

}  // namespace hvtest
