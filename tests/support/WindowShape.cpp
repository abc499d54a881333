#include "support/WindowShape.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "foundation/GameApplication.h"
#include "foundation/ViewPoint.h"

namespace shape {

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
  director->setHeadlessFrameSize(pixels);
  const auto design = GameApplication::chooseDesignResolution(pixels);
  director->setDesignResolution(design.size.width, design.size.height, design.policy);
  ViewPoint::getInstance()->reload();
}

Shot take(const std::string& path) {
  Shot shot;
  if (!eng::Director::getInstance()->saveScreenshot(path)) return shot;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return shot;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return shot;
  shot.width = rgba->w;
  shot.height = rgba->h;
  shot.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    std::copy(row, row + rgba->w * 4, shot.rgba.begin() + static_cast<size_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return shot;
}

PixelBox toPixels(const eng::Rect& r, const Shot& shot) {
  const eng::Size design = eng::Director::getInstance()->getVisibleSize();
  const float kx = shot.width / design.width, ky = shot.height / design.height;
  PixelBox box{static_cast<int>(std::ceil(r.getMinX() * kx)),
               static_cast<int>(std::ceil((design.height - r.getMaxY()) * ky)),
               static_cast<int>(std::floor(r.getMaxX() * kx)),
               static_cast<int>(std::floor((design.height - r.getMinY()) * ky))};
  box.left = std::clamp(box.left, 0, shot.width);
  box.right = std::clamp(box.right, 0, shot.width);
  box.top = std::clamp(box.top, 0, shot.height);
  box.bottom = std::clamp(box.bottom, 0, shot.height);
  return box;
}

}  // namespace shape
