// The headless backend: rasterizes textured triangles itself into an offscreen ARGB surface on
// the CPU (no display, no GPU) and saves any finished frame as a PNG. Exact and repeatable:
// vertices snap to 1/256 pixel, a pixel is covered when its centre lies inside (shared edges
// belong to one triangle only), textures are sampled nearest-neighbour or bilinear, and colours
// blend as SDL's alpha blending does.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Surface;

namespace eng {

class SoftwareRenderBackend : public RenderBackend {
 public:
  // nullptr (and a log line) when the surface cannot be made.
  static std::unique_ptr<SoftwareRenderBackend> create(int width, int height);
  ~SoftwareRenderBackend() override;

  const char* getName() const override { return "software"; }
  Size getPixelSize() const override;
  void beginFrame(const Color4B& clearColor) override;
  void drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                     int vertexCount) override;
  void setClip(const PixelRect* rect) override;
  void endFrame() override;
  bool saveFrame(const std::string& path) override;
  Color4B readPixel(int x, int y) override;
  int getLastBatchCount() const override { return lastBatchCount; }
  SDL_Surface* getSurface() const { return surface; }

 private:
  SoftwareRenderBackend() = default;
  void fillTriangle(const Texture* texture, bool nearest, const Vertex& a, const Vertex& b,
                    const Vertex& c);

  SDL_Surface* surface = nullptr;
  PixelRect clip{0, 0, 0, 0};
  const Texture* lastTexture = nullptr;
  bool anyDrawn = false;
  int batchCount = 0;
  int lastBatchCount = 0;
};

}  // namespace eng
