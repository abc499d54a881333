// The headless backend: rasterizes textured triangles itself into an offscreen ARGB surface on
// the CPU (no display, no GPU) and saves any finished frame as a PNG. Exact and repeatable:
// vertices snap to 1/256 pixel, a pixel is covered when its centre lies inside (shared edges
// belong to one triangle only), textures are sampled nearest-neighbour or bilinear, and colours
// blend as SDL's alpha blending does.
//
// Drawing is recorded during the frame and done at endFrame, in horizontal bands shared among a
// few threads, the bands that cost most handed out first. Unturned sprites are drawn as
// rectangles, the same to the bit as their two triangles. Every pixel is drawn by one thread, in
// the order the triangles came, so a frame is the same to the byte whatever the number of
// threads. The recorded textures are kept alive until then.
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
class DrawingThreadChooser;
class FrameScaler;
class PictureRows;
class QuadWalk;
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

  // Threads that draw a frame, the caller of endFrame included: 1 draws on the caller alone, and
  // any other count (up to 8) is kept exactly. AUTOMATIC_THREADS, the default, chooses each
  // frame the fewest of the machine's cores (at most 8) that draw it within a budget of a few
  // ms, from the frame's estimated cost and the time per unit of it that the last frames took
  // (DrawingThreadChooser): a light frame is drawn on one, a busy one on all. Frames come out
  // the same to the byte whatever the count.
  static constexpr int AUTOMATIC_THREADS = 0;
  void setDrawingThreads(int count);
  // The count set: AUTOMATIC_THREADS or an exact number.
  int getDrawingThreads() const { return drawingThreads; }
  // The threads the last frame was drawn on.
  int getThreadsInUse() const { return threadsInUse; }
  // The finished frame scaled smoothly into that rectangle of another surface, on the threads
  // that drew it; false (nothing done) when the surface's pixel format doesn't suit
  // (FrameScaler).
  bool scaleInto(SDL_Surface* target, const PixelRect& into);

 private:
  // One drawTriangles call as recorded: its vertices in `vertices`, the clip at the time, the
  // rows it may touch and about how wide it is there.
  struct Command {
    // The texture's pixels: the drawing threads never touch the texture itself, whose
    // reference count this thread changes while they read.
    const SDL_Surface* picture;
    bool nearest;
    const PictureRows* rows;  // the texture's (it lives as long as `picture`); null for none
    PixelRect clip;
    int firstVertex;
    int vertexCount;
    int top;
    int bottom;
    int width;
  };

  SoftwareRenderBackend() = default;
  // Clears rows top..bottom (after beginFrame) and draws their part of the listed commands, each
  // row from the last command that hides it whole on.
  void drawRows(int top, int bottom, const uint32_t* indices, size_t count, SpanScratch& scratch);
  // Notes the rows a just recorded command hides whole (an opaque unturned quad across the frame).
  void noteCover(const Vertex* six);
  // Fills coveredBy from the covers noted this frame.
  void findHiddenRows();
  // A drawing thread's scratch, emptied for a new frame.
  SpanScratch& freshScratch(int thread);
  // About what drawing the recorded frame costs, in the units bands are cut by.
  int64_t estimateCost() const;
  // The threads this frame is drawn on, with the helpers among them ready.
  int chooseThreads(int64_t cost);
  // Empties the cost recorded so far (a new frame, or the frame drawn).
  void forgetCosts();
  // Sorts the commands into the bands they touch, and the bands by what they cost.
  void planBands(int threads);
  // Each draws the rows of top..bottom that the command `index` is not hidden on.
  void drawPair(TriangleWalk* pair, const bool* live, bool quad, int top, int bottom,
                uint32_t index, SpanScratch& scratch);
  void drawQuad(QuadWalk& quad, int top, int bottom, uint32_t index, SpanScratch& scratch);
  bool isHidden(int y, uint32_t index) const {
    return !covers.empty() && coveredBy[static_cast<size_t>(y)] > static_cast<int>(index);
  }

  SDL_Surface* surface = nullptr;
  PixelRect clip{0, 0, 0, 0};
  uint32_t clearPixel = 0;
  bool clearPending = false;
  std::vector<Command> commands;
  std::vector<Vertex> vertices;
  std::vector<RefPtr<Texture>> keptTextures;
  int drawingThreads = AUTOMATIC_THREADS;
  int threadsInUse = 1;
  // The machine's cores, at most 8: the most an automatic choice takes.
  int coresToUse = 1;
  std::unique_ptr<DrawingThreadChooser> chooser;
  std::unique_ptr<BandWorkers> workers;
  // One per drawing thread, kept from band to band of a frame so that what one band read the
  // next one can take again.
  std::vector<std::unique_ptr<SpanScratch>> scratches;
  // The bands of the frame being drawn: band b covers rows bandTops[b] to bandTops[b + 1] - 1,
  // its commands are bandCommands[bandFirst[b]] up to bandCommands[bandFirst[b + 1]], and
  // bandOrder lists the bands costliest first. Kept between frames for their room.
  std::vector<uint32_t> allCommands, bandCommands;
  std::vector<size_t> bandFirst, bandFill;
  // rowCost: while recording, each row's change of cost from the row above; then, for the
  // plan, each row's cost. recordedCost: all the recorded commands' cost.
  std::vector<int64_t> rowCost, bandCost;
  int64_t recordedCost = 0;
  std::vector<int> bandTops, bandOfRow, bandOrder;
  // Commands that paint whole rows opaquely, in their order: every row they cover shows nothing
  // drawn before them (nor the clear colour), so that is never drawn. coveredBy holds, for each
  // row, the last such command over it (-1 for none).
  struct Cover {
    int command, top, bottom;
  };
  std::vector<Cover> covers;
  std::vector<int> coveredBy;
  std::unique_ptr<FrameScaler> scaler;
  const Texture* lastTexture = nullptr;
  bool anyDrawn = false;
  int batchCount = 0;
  int lastBatchCount = 0;
};

}  // namespace eng
