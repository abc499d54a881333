// The headless backend: rasterizes textured triangles itself into an offscreen ARGB surface on
// the CPU (no display, no GPU) and saves any finished frame as a PNG. Exact and repeatable:
// vertices snap to 1/256 pixel, a pixel is covered when its centre lies inside (shared edges
// belong to one triangle only), textures are sampled nearest-neighbour or bilinear, and colours
// blend as SDL's alpha blending does.
//
// Drawing is recorded during the frame and done at endFrame, in horizontal bands shared among a
// few threads. Every pixel is drawn by one thread, in the order the triangles came, so a frame
// is the same to the byte whatever the number of threads. The recorded textures are kept alive
// until then.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace eng {

class BandWorkers;
class FrameScaler;
class TriangleWalk;
struct SpanScratch;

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

  // Threads that draw a frame, the caller of endFrame included: 1 draws on the caller alone.
  // By default as many as the machine has cores, at most 8.
  void setDrawingThreads(int count);
  int getDrawingThreads() const { return drawingThreads; }
  // The finished frame scaled smoothly into that rectangle of another surface, on the drawing
  // threads; false (nothing done) when the surface's pixel format doesn't suit (FrameScaler).
  bool scaleInto(SDL_Surface* target, const PixelRect& into);

 private:
  // One drawTriangles call as recorded: its vertices in `vertices`, the clip at the time and the
  // rows it may touch.
  struct Command {
    const Texture* texture;
    bool nearest;
    PixelRect clip;
    int firstVertex;
    int vertexCount;
    int top;
    int bottom;
  };

  SoftwareRenderBackend() = default;
  // Clears rows top..bottom (after beginFrame) and draws every recorded triangle's part of them.
  void drawRows(int top, int bottom);
  void drawPair(TriangleWalk* pair, const bool* live, bool quad, int top, int bottom,
                SpanScratch& scratch);

  SDL_Surface* surface = nullptr;
  PixelRect clip{0, 0, 0, 0};
  uint32_t clearPixel = 0;
  bool clearPending = false;
  std::vector<Command> commands;
  std::vector<Vertex> vertices;
  std::vector<RefPtr<Texture>> keptTextures;
  int drawingThreads = 1;
  std::unique_ptr<BandWorkers> workers;
  std::unique_ptr<FrameScaler> scaler;
  const Texture* lastTexture = nullptr;
  bool anyDrawn = false;
  int batchCount = 0;
  int lastBatchCount = 0;
};

}  // namespace eng
