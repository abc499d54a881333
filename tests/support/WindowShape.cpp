/*
 * Switches the running game to another window shape, captures what it draws as RGBA pixels, and
 * relates those pixels to design-space geometry. useWindow changes shared singletons and nothing
 * here puts them back, so a shape stays in force until the next call. toPixels and showsItsPicture
 * scale by the shot's size over the director's current visible size, so a shot must be examined
 * while the layout it was drawn under is still set.
 */
#include "support/WindowShape.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/FrameLoop.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameApplication.h"
#include "foundation/ViewPoint.h"

namespace shape {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<Window>& windows() {
  static const std::vector<Window> all = {{"9:16", {720, 1280}},
                                          {"9:19.5", {720, 1560}},
                                          {"9:20", {540, 1200}},
                                          {"3:4", {768, 1024}},
                                          {"2:3", {640, 960}}};
  return all;
}

void useWindow(eng::Size pixels) {
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(pixels);
  const auto design = GameApplication::chooseDesignResolution(pixels);
  director->setDesignResolution(design.size.width, design.size.height, design.policy);
  // The anchors are retaken last, once the frame size and design resolution are both the new ones.
  ViewPoint::getInstance()->reload();
}

Shot take(const std::string& path) {
  // Stopping here keeps an older file at the same path from being read as the new frame.
  if (!eng::FrameLoop::getInstance()->saveScreenshot(path)) return Shot{};
  return load(path);
}

Shot load(const std::string& path) {
  Shot shot;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return shot;
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the indexing of drawn
  // pixels relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return shot;
  shot.width = rgba->w;
  shot.height = rgba->h;
  shot.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows may be padded, so pitch can exceed width * 4; copying row by row gives the
    // tight packing that at() expects.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4, shot.rgba.begin() + static_cast<size_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return shot;
}

PixelBox toPixels(const eng::Rect& r, const Shot& shot) {
  const eng::Size design = eng::Director::getInstance()->getVisibleSize();
  const float kx = shot.width / design.width, ky = shot.height / design.height;
  // Rounding inward keeps only whole pixels, and the y flip makes the rectangle's top edge the
  // smaller row. With design height 1280 and shot height 960, y from 101 to 202 gives top
  // ceil(808.5) = 809 and bottom floor(884.25) = 884.
  PixelBox box{static_cast<int>(std::ceil(r.getMinX() * kx)),
               static_cast<int>(std::ceil((design.height - r.getMaxY()) * ky)),
               static_cast<int>(std::floor(r.getMaxX() * kx)),
               static_cast<int>(std::floor((design.height - r.getMinY()) * ky))};
  // Right and bottom may equal the shot's size, so they are exclusive bounds.
  box.left = std::clamp(box.left, 0, shot.width);
  box.right = std::clamp(box.right, 0, shot.width);
  box.top = std::clamp(box.top, 0, shot.height);
  box.bottom = std::clamp(box.bottom, 0, shot.height);
  return box;
}

::testing::AssertionResult showsItsPicture(const Shot& shot, const eng::Sprite* sprite) {
  if (sprite == nullptr || sprite->getTexture() == nullptr) {
    return ::testing::AssertionFailure() << "no sprite or no picture";
  }
  const eng::Texture* texture = sprite->getTexture();
  const eng::Rect rect = sprite->getTextureRect();
  const eng::Size size = sprite->getContentSize();
  const eng::Color3B tint = sprite->getDisplayedColor();
  const eng::Size design = eng::Director::getInstance()->getVisibleSize();
  const float kx = shot.width / design.width, ky = shot.height / design.height;
  constexpr int kGrid = 9;
  constexpr int kTolerance = 40;
  const auto near = [](uint8_t pictured, uint8_t by, uint8_t drawn) {
    // Tint scales the channel: 200 under tint 128 becomes 100, so drawn values 60 to 140 pass.
    return std::abs(pictured * by / 255 - drawn) <= kTolerance;
  };
  int opaque = 0;
  int matching = 0;
  for (int i = 1; i < kGrid; ++i) {
    for (int j = 1; j < kGrid; ++j) {
      const float fx = static_cast<float>(i) / kGrid;
      const float fy = static_cast<float>(j) / kGrid;
      // A flip mirrors only the texture lookup; the world point below keeps the unmirrored fx and
      // fy.
      const float u = sprite->isFlippedX() ? 1.0f - fx : fx;
      const float v = sprite->isFlippedY() ? fy : 1.0f - fy;  // the picture's rows run down
      const eng::Color4B texel =
          texture->getPixel(static_cast<int>(rect.origin.x + u * rect.size.width),
                            static_cast<int>(rect.origin.y + v * rect.size.height));
      const eng::Vec2 world =
          sprite->convertToWorldSpace(eng::Vec2(fx * size.width, fy * size.height));
      const int x = static_cast<int>(world.x * kx);
      const int y = static_cast<int>((design.height - world.y) * ky);
      // Points off the shot (a card half below the edge) say nothing.
      if (texel.a < 255 || x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
      // Translucent texels were skipped because what lies behind blends into them.
      ++opaque;
      const uint8_t* drawn = shot.at(x, y);
      if (near(texel.r, tint.r, drawn[0]) && near(texel.g, tint.g, drawn[1]) &&
          near(texel.b, tint.b, drawn[2])) {
        ++matching;
      }
    }
  }
  const eng::Vec2 origin = sprite->convertToWorldSpace(eng::Vec2(0, 0));
  const eng::Vec2 corner = sprite->convertToWorldSpace(eng::Vec2(size.width, size.height));
  // The minimum of 8 stops an empty shot, with 0 of 0 matching, from passing. Of 10 opaque points
  // 7 suffice (21 >= 20) and 6 do not.
  auto result = opaque >= 8 && matching * 3 >= opaque * 2 ? ::testing::AssertionSuccess()
                                                          : ::testing::AssertionFailure();
  return result << std::filesystem::path(texture->getPath()).filename().string() << " between ("
                << origin.x << ", " << origin.y << ") and (" << corner.x << ", " << corner.y
                << "): " << matching << " of " << opaque << " opaque points shown";
}

}  // namespace shape
