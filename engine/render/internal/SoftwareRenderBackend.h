// The headless backend: rasterizes textured triangles itself into an offscreen ARGB surface on
// the CPU (no display, no GPU) and saves any finished frame as a PNG. Exact and repeatable:
// vertices snap to 1/256 pixel, a pixel is covered when its centre lies inside (shared edges
// belong to one triangle only), textures are sampled nearest-neighbour or bilinear, and colours
// blend as SDL's alpha blending does.
//
// Drawing is recorded during the frame and drawn in horizontal bands shared among a few threads,
// each band by one of them. A frame that looks light is drawn at endFrame; while frames are busy
// (drawn on several threads), each is handed to the drawing threads as it is recorded, cut into
// bands by what the last frame cost where, so that they draw while the scene is gone through.
// Unturned sprites are drawn as rectangles, the same to the bit as their two triangles. Every
// pixel is drawn by one thread, in the order the triangles came, so a frame is the same to the
// byte whatever the number of threads. The recorded textures are kept alive until then.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/BandPlanner.h"
#include "engine/render/internal/BandQueues.h"
#include "engine/render/internal/StableList.h"
#include "engine/render/internal/StableRuns.h"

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
  // The frame, finished at endFrame (during a frame, drawing threads may be writing it).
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
  // One drawTriangles call as recorded: its vertices (copied into the recording's own), the
  // clip at the time, the rows it may touch and about how wide it is there. One cache line
  // each, which a drawing thread asks for ahead of its use.
  struct alignas(64) Command {
    // The texture's pixels: the drawing threads never touch the texture itself, whose
    // reference count this thread changes while they read.
    const SDL_Surface* picture;
    bool nearest;
    const PictureRows* rows;  // the texture's (it lives as long as `picture`); null for none
    PixelRect clip;
    const Vertex* vertices;
    int vertexCount;
    int top;
    int bottom;
    int width;
  };

  SoftwareRenderBackend() = default;
  // Draws a band of the queues, clearing its rows first (after beginFrame), on that thread.
  void drawBand(int band, int thread);
  // Clears rows top..bottom, but those hidden.
  void clearRows(int top, int bottom);
  // Draws the part on rows top..bottom of the listed commands, each row from the last command
  // that hides it whole on.
  void drawCommands(int top, int bottom, const uint32_t* indices, size_t count,
                    SpanScratch& scratch);
  // Notes the rows a just recorded command hides whole (an opaque unturned quad across the frame).
  void noteCover(const Command& command, const Vertex* six);
  // Starts handing the frame to that many threads as it is recorded (the helpers readied).
  void startStream(int threads);
  // Hands over the rest and waits for the drawing threads; the plan learns from a whole frame.
  void finishStream(bool whole);
  // A frame still being streamed is finished first: the surface is the caller's again.
  void settle();
  // The last recording, out of the caches of the threads that read it, if that is still due.
  void releaseLastRecording();
  // Scratches for that many threads, for a new frame.
  void makeScratches(int threads);
  // A drawing thread's scratch, on that thread, emptied at its first use in a frame.
  SpanScratch& freshScratch(int thread);
  // About what drawing the recorded frame costs, in the units bands are cut by.
  int64_t estimateCost() const;
  // What clearing a row costs in those units (nothing once the frame was drawn).
  int64_t clearingCost() const;
  // The threads this frame is drawn on, with the helpers among them ready.
  int chooseThreads(int64_t cost);
  // The helpers of threadsInUse, made if need be and called to the next rounds.
  void readyHelpers();
  // No row hidden yet (a new frame).
  void forgetCovers();
  // Empties the cost recorded so far (a new frame, or the frame drawn).
  void forgetCosts();
  // Each row's cost from what was recorded, for the planner.
  void findRowCosts();
  // Cuts the recorded frame into bands by its cost and puts its commands in them.
  void planBands(int threads);
  // Each draws the rows of top..bottom that the command `index` is not hidden on.
  void drawPair(TriangleWalk* pair, const bool* live, bool quad, int top, int bottom,
                uint32_t index, SpanScratch& scratch);
  void drawQuad(QuadWalk& quad, int top, int bottom, uint32_t index, SpanScratch& scratch);
  bool isHidden(int y, uint32_t index) const {
    return coveredBy[static_cast<size_t>(y)].load(std::memory_order_relaxed) >
           static_cast<int>(index);
  }

  SDL_Surface* surface = nullptr;
  PixelRect clip{0, 0, 0, 0};
  uint32_t clearPixel = 0;
  bool clearPending = false;
  // The frame recorded so far: read by the drawing threads while more is added.
  StableList<Command> commands;
  StableRuns<Vertex> vertices;
  // The recording before, taken in turn with this one. Once several threads have read a
  // recording, its lines are released (CacheLines.h) before it is written again: during the next
  // frame, while the helpers draw where that frame is streamed.
  StableList<Command> lastCommands;
  StableRuns<Vertex> lastVertices;
  bool lastRecordingShared = false;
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
  // Counts the frames drawn, for the scratches to know when they are new.
  uint64_t frameNumber = 0;
  // The bands of the frame being drawn, their commands, and what each took to draw.
  BandPlanner planner;
  BandQueues queues;
  std::vector<BandPlanner::BandTime> bandTimes;
  std::function<void(int, int)> bandJob;
  // While recording, each row's change of cost from the row above.
  std::vector<int64_t> rowCost;
  // The frame is being streamed, and since when it is recorded.
  bool streaming = false;
  std::chrono::steady_clock::time_point recordingStart;
  // For each row, the last command recorded so far that paints it whole opaquely (-1 for
  // none): the row shows nothing drawn before that command, nor the clear colour, so that is
  // never drawn. Read by the drawing threads while the recording goes on.
  std::unique_ptr<std::atomic<int>[]> coveredBy;
  std::unique_ptr<FrameScaler> scaler;
  // Changed at every command recorded, on lines of their own: the drawing threads read the
  // members above all the while.
  // recordedCost: all the recorded commands' cost.
  alignas(64) int64_t recordedCost = 0;
  bool refusedCommands = false;
  const Texture* lastTexture = nullptr;
  bool anyDrawn = false;
  int batchCount = 0;
  int lastBatchCount = 0;
};

}  // namespace eng
