// The headless backend: draws into an offscreen RGBA surface on the CPU (no display, no GPU) and
// saves any finished frame as a PNG.
#pragma once

#include <memory>
#include <string>

#include "engine/SdlRenderBackend.h"

struct SDL_Surface;

namespace eng {

class SoftwareRenderBackend : public SdlRenderBackend {
 public:
  // nullptr (and a log line) when the surface cannot be made.
  static std::unique_ptr<SoftwareRenderBackend> create(int width, int height);
  ~SoftwareRenderBackend() override;

  const char* getName() const override { return "software"; }
  Size getPixelSize() const override;
  void endFrame() override;
  bool saveFrame(const std::string& path) override;
  Color4B readPixel(int x, int y) override;
  SDL_Surface* getSurface() const { return surface; }

 private:
  SoftwareRenderBackend() = default;
  SDL_Surface* surface = nullptr;
};

}  // namespace eng
