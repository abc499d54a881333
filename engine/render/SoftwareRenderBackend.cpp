#include "engine/render/internal/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/BandPlanner.h"
#include "engine/render/internal/BandWorkers.h"
#include "engine/render/internal/CacheLines.h"
#include "engine/render/internal/DrawingThreadChooser.h"
#include "engine/render/internal/FrameScaler.h"
#include "engine/render/internal/PictureRows.h"
#include "engine/render/internal/QuadWalk.h"
#include "engine/render/internal/SpanDrawing.h"
#include "engine/render/internal/TriangleWalk.h"

namespace eng {

namespace {

// Far beyond any frame; the triangles themselves refuse such corners.
constexpr float MAX_COORDINATE = 1.0e6f;

bool isDrawable(const Vertex& v) {
  return std::fabs(v.x) <= MAX_COORDINATE && std::fabs(v.y) <= MAX_COORDINATE;
}

// What a row of a command costs beside its pixels (walking, looking up), in pixels.
constexpr int64_t ROW_COST = 24;
constexpr int MAX_DRAWING_THREADS = 8;
// How many commands ahead of the one drawn a band asks for the next ones' records.
constexpr size_t PREFETCH_AHEAD = 4;

}  // namespace

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::create(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    logAt(LogLevel::Warning, "engine", "offscreen frame of %d x %d refused", width, height);
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logAt(LogLevel::Warning, "engine", "offscreen frame not created: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SoftwareRenderBackend> backend(new SoftwareRenderBackend());
  SoftwareRenderBackend& b = *backend;
  b.surface = surface;
  b.clip = PixelRect{0, 0, width, height};
  b.clearPixel = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
  b.coveredBy = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(height));
  b.forgetCovers();
  b.forgetCosts();
  b.bandJob = [&b](int k, int thread) {
    b.drawBand(b.planner.getOrder()[static_cast<size_t>(k)], thread);
  };
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  b.coresToUse = std::clamp(cores, 1, MAX_DRAWING_THREADS);
  b.setDrawingThreads(AUTOMATIC_THREADS);
  return backend;
}

bool SoftwareRenderBackend::scaleInto(SDL_Surface* target, const PixelRect& into) {
  settle();
  if (!FrameScaler::canScale(surface, target)) return false;
  if (!scaler) scaler = std::make_unique<FrameScaler>();
  // On the threads that drew the frame: the scaling is about as light or heavy as the frame.
  BandWorkers* helpers = threadsInUse > 1 ? workers.get() : nullptr;
  const auto start = std::chrono::steady_clock::now();
  scaler->scale(surface, target, into.x, into.y, into.w, into.h, helpers);
  if (chooser) {
    chooser->scaled(helpers ? threadsInUse : 1,
                    helpers ? helpers->getLastWork() : std::chrono::steady_clock::now() - start);
  }
  return true;
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
  settle();
  workers.reset();
  scratches.clear();
  if (surface) SDL_FreeSurface(surface);
}

Size SoftwareRenderBackend::getPixelSize() const {
  return Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
}

void SoftwareRenderBackend::setDrawingThreads(int count) {
  settle();
  drawingThreads = count == AUTOMATIC_THREADS ? count : std::clamp(count, 1, MAX_DRAWING_THREADS);
  const int most = drawingThreads == AUTOMATIC_THREADS ? coresToUse : drawingThreads;
  if (drawingThreads == AUTOMATIC_THREADS)
    chooser = std::make_unique<DrawingThreadChooser>(most);
  else
    chooser.reset();
  if (workers && workers->getHelperCount() != most - 1) workers.reset();
  threadsInUse = chooser ? 1 : most;
}

int64_t SoftwareRenderBackend::estimateCost() const {
  // As findRowCosts adds it up row by row.
  return clearingCost() * surface->h + recordedCost;
}

int64_t SoftwareRenderBackend::clearingCost() const {
  return clearPending ? surface->w / 8 : 0;
}

int SoftwareRenderBackend::chooseThreads(int64_t cost) {
  threadsInUse = chooser ? chooser->choose(cost) : drawingThreads;
  if (surface->h <= BandPlanner::MIN_BAND_ROWS) threadsInUse = 1;
  if (threadsInUse > 1) readyHelpers();
  return threadsInUse;
}

void SoftwareRenderBackend::readyHelpers() {
  const int most = chooser ? chooser->getMost() : drawingThreads;
  if (!workers) workers = std::make_unique<BandWorkers>(most - 1);
  workers->setHelpersInUse(threadsInUse - 1);
}

void SoftwareRenderBackend::beginFrame(const Color4B& c) {
  // A frame begun again before it ended is dropped.
  settle();
  // Busy frames come in runs: while the last one took several threads, this one goes to them
  // as it is recorded. They are woken first, to come to while the frame is set up.
  const int threads = chooser ? chooser->getCurrent() : drawingThreads;
  const bool stream = threads > 1 && surface->h > BandPlanner::MIN_BAND_ROWS;
  if (stream) {
    threadsInUse = threads;
    readyHelpers();
    workers->wake();
  }
  clearPixel = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
  clearPending = true;
  commands.clear();
  vertices.clear();
  keptTextures.clear();
  refusedCommands = false;
  forgetCovers();
  forgetCosts();
  clip = PixelRect{0, 0, surface->w, surface->h};
  lastTexture = nullptr;
  anyDrawn = false;
  batchCount = 0;
  if (stream) startStream(threads);
}

void SoftwareRenderBackend::setClip(const PixelRect* rect) {
  if (!rect) {
    clip = PixelRect{0, 0, surface->w, surface->h};
    return;
  }
  int x0 = std::max(0, rect->x), y0 = std::max(0, rect->y);
  int x1 = std::min(surface->w, rect->x + rect->w), y1 = std::min(surface->h, rect->y + rect->h);
  clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRenderBackend::drawTriangles(Texture* texture, bool nearest, const Vertex* triangles,
                                          int vertexCount) {
  if (!anyDrawn || texture != lastTexture) ++batchCount;
  anyDrawn = true;
  lastTexture = texture;
  if (clip.w <= 0 || clip.h <= 0 || vertexCount < 3) return;
  if (commands.isFull()) {
    if (!refusedCommands)
      logAt(LogLevel::Warning, "engine", "frame has over %zu drawings: the rest left out",
            commands.size());
    refusedCommands = true;
    return;
  }
  // The rows the triangles may touch; a faulty vertex (drawn as nothing) leaves the whole clip.
  int top = clip.y, bottom = clip.y + clip.h - 1;
  int width = clip.w;
  float minY = triangles[0].y, maxY = triangles[0].y;
  float minX = triangles[0].x, maxX = triangles[0].x;
  bool drawable = true;
  for (int i = 0; i < vertexCount; ++i) {
    drawable = drawable && isDrawable(triangles[i]);
    minY = std::min(minY, triangles[i].y);
    maxY = std::max(maxY, triangles[i].y);
    minX = std::min(minX, triangles[i].x);
    maxX = std::max(maxX, triangles[i].x);
  }
  if (drawable) {
    top = std::max(top, static_cast<int>(std::floor(minY)) - 1);
    bottom = std::min(bottom, static_cast<int>(std::ceil(maxY)) + 1);
    if (top > bottom) return;
    const float left = std::max(minX, static_cast<float>(clip.x));
    const float right = std::min(maxX, static_cast<float>(clip.x + clip.w));
    width = std::max(0, static_cast<int>(right - left) + 1);
  }
  if (texture && (keptTextures.empty() || keptTextures.back().get() != texture))
    keptTextures.emplace_back(texture);
  const PictureRows* rows = texture ? &texture->getRows() : nullptr;
  const int kept = vertexCount - vertexCount % 3;
  Vertex* copy = vertices.take(static_cast<size_t>(kept));
  std::copy(triangles, triangles + kept, copy);
  const auto index = static_cast<uint32_t>(commands.size());
  commands.push(Command{texture ? texture->getSurface() : nullptr, nearest, rows, clip, copy, kept,
                        top, bottom, width});
  // What it costs, added up as it comes (the rows from where each command starts to where it
  // ends), so that the frame's plan need not go through the commands for it again.
  rowCost[static_cast<size_t>(top)] += width + ROW_COST;
  rowCost[static_cast<size_t>(bottom) + 1] -= width + ROW_COST;
  recordedCost += (width + ROW_COST) * int64_t{bottom - top + 1};
  // Only an opaque picture (or a colour) can hide anything: the others are not set up twice.
  if (vertexCount == 6 && drawable && (!rows || rows->isOpaque())) noteCover(commands[index], copy);
  // Noted before it is handed over: a band that takes it then skips what it hides.
  if (streaming) queues.add(top, bottom, index);
}

// A background: one quad, unturned, opaque, from the left edge of the frame to its right.
void SoftwareRenderBackend::noteCover(const Command& command, const Vertex* six) {
  if (command.clip.x != 0 || command.clip.w != surface->w) return;
  QuadWalk quad;
  if (!quad.setUp(command.picture, command.nearest, command.clip, six)) return;
  quad.setPictureRows(command.rows);
  if (!quad.getSource().opaque || quad.getFirst() > 0 || quad.getLast() < surface->w - 1 ||
      quad.getTop() > quad.getBottom())
    return;
  // Later commands come with higher numbers: each row keeps the last.
  const auto index = static_cast<int>(commands.size()) - 1;
  for (int y = quad.getTop(); y <= quad.getBottom(); ++y)
    coveredBy[static_cast<size_t>(y)].store(index, std::memory_order_relaxed);
}

void SoftwareRenderBackend::startStream(int threads) {
  planner.planStream(threads, surface->h);
  queues.start(planner.getTops(), surface->h);
  bandTimes.assign(planner.getTops().size(), BandPlanner::BandTime{});
  makeScratches(threads);
  streaming = true;
  recordingStart = std::chrono::steady_clock::now();
  workers->start(static_cast<int>(planner.getOrder().size()), bandJob);
}

void SoftwareRenderBackend::finishStream(bool whole) {
  queues.close();
  // Before this thread's own band: the band is cut for what the recording takes, this included.
  releaseLastRecording();
  const std::chrono::nanoseconds recording = std::chrono::steady_clock::now() - recordingStart;
  workers->finish();
  streaming = false;
  if (whole) planner.learn(bandTimes, recording);
}

void SoftwareRenderBackend::releaseLastRecording() {
  if (!lastRecordingShared) return;
  lastRecordingShared = false;
  lastCommands.forEachPiece(0, lastCommands.size(), [](const Command* first, size_t n) {
    releaseLines(first, n * sizeof(Command));
  });
  lastVertices.forEachUsed([](const Vertex* first, size_t bytes) { releaseLines(first, bytes); });
}

void SoftwareRenderBackend::settle() {
  if (streaming) finishStream(false);
}

void SoftwareRenderBackend::endFrame() {
  lastBatchCount = batchCount;
  clip = PixelRect{0, 0, surface->w, surface->h};
  if (!streaming && !clearPending && commands.empty()) return;
  const int64_t cost = estimateCost();
  findRowCosts();
  int threads = threadsInUse;
  if (streaming) {
    // This frame's threads were taken at its start; its cost chooses for the next ones.
    if (chooser) chooser->choose(cost);
    finishStream(true);
  } else {
    threads = chooseThreads(cost);
    planBands(threads);
    if (threads <= 1)
      drawBand(0, 0);
    else
      workers->run(static_cast<int>(planner.getOrder().size()), bandJob);
  }
  std::chrono::nanoseconds work{0};
  for (const BandPlanner::BandTime& time : bandTimes) work += time.drawing;
  if (chooser) chooser->drawn(threads, cost, work);
  // A streamed frame released it while its helpers drew.
  releaseLastRecording();
  // A few hundred lines: at once.
  if (threads > 1) queues.release();
  clearPending = false;
  // The next frame is recorded into the one before this, released by now.
  std::swap(commands, lastCommands);
  std::swap(vertices, lastVertices);
  lastRecordingShared = threads > 1;
  commands.clear();
  vertices.clear();
  keptTextures.clear();
  forgetCosts();
}

void SoftwareRenderBackend::forgetCovers() {
  for (int y = 0; y < surface->h; ++y)
    coveredBy[static_cast<size_t>(y)].store(-1, std::memory_order_relaxed);
}

void SoftwareRenderBackend::forgetCosts() {
  rowCost.assign(static_cast<size_t>(surface->h) + 1, 0);
  recordedCost = 0;
}

void SoftwareRenderBackend::findRowCosts() {
  // The widths of the commands over each row (added up at recording from where each starts and
  // ends) and its clearing.
  const int64_t clearing = clearingCost();
  std::vector<int64_t>& costs = planner.rowCosts();
  costs.resize(static_cast<size_t>(surface->h));
  int64_t running = 0;
  for (size_t y = 0; y < costs.size(); ++y) {
    running += rowCost[y];
    costs[y] = running + clearing;
  }
}

void SoftwareRenderBackend::planBands(int threads) {
  planner.planRecorded(threads, surface->h);
  queues.start(planner.getTops(), surface->h);
  for (size_t i = 0; i < commands.size(); ++i)
    queues.add(commands[i].top, commands[i].bottom, static_cast<uint32_t>(i));
  queues.close();
  bandTimes.assign(planner.getTops().size(), BandPlanner::BandTime{});
  makeScratches(threads);
}

void SoftwareRenderBackend::makeScratches(int threads) {
  if (scratches.size() < static_cast<size_t>(threads))
    scratches.resize(static_cast<size_t>(threads));
  for (auto& scratch : scratches) {
    if (!scratch) scratch = std::make_unique<SpanScratch>();
  }
  ++frameNumber;
}

SpanScratch& SoftwareRenderBackend::freshScratch(int thread) {
  SpanScratch& scratch = *scratches[static_cast<size_t>(thread)];
  // What it kept points into last frame's pictures, which may be gone. Forgotten by the thread
  // that uses it, whose cache it stays in.
  if (scratch.frame != frameNumber) {
    scratch.forget();
    scratch.frame = frameNumber;
  }
  return scratch;
}

void SoftwareRenderBackend::drawBand(int band, int thread) {
  const auto start = std::chrono::steady_clock::now();
  const int top = queues.getTop(band), bottom = queues.getBottom(band);
  SpanScratch& scratch = freshScratch(thread);
  // The rows are cleared once the first commands are there: a background among them hides the
  // rows it covers, which then need no clearing.
  bool cleared = false;
  const std::chrono::nanoseconds waited =
      queues.drain(band, [&](const uint32_t* indices, size_t count) {
        if (!cleared) clearRows(top, bottom);
        cleared = true;
        drawCommands(top, bottom, indices, count, scratch);
      });
  if (!cleared) clearRows(top, bottom);
  BandPlanner::BandTime& time = bandTimes[static_cast<size_t>(band)];
  time.wall = std::chrono::steady_clock::now() - start;
  time.drawing = time.wall - waited;
}

void SoftwareRenderBackend::clearRows(int top, int bottom) {
  if (!clearPending) return;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = top; y <= bottom; ++y) {
    if (coveredBy[static_cast<size_t>(y)].load(std::memory_order_relaxed) >= 0) continue;
    fillPixels(reinterpret_cast<uint32_t*>(pixels + y * surface->pitch), surface->w, clearPixel);
  }
}

void SoftwareRenderBackend::drawCommands(int top, int bottom, const uint32_t* indices, size_t count,
                                         SpanScratch& scratch) {
  QuadWalk quad;
  for (size_t n = 0; n < count; ++n) {
    // What the main thread recorded sits in its cache, a long way from this one: asked for a
    // few commands ahead, it arrives while the sprites before it are drawn.
    if (n + 2 * PREFETCH_AHEAD < count)
      __builtin_prefetch(&commands[indices[n + 2 * PREFETCH_AHEAD]]);
    if (n + PREFETCH_AHEAD < count) {
      const Command& next = commands[indices[n + PREFETCH_AHEAD]];
      const char* first = reinterpret_cast<const char*>(next.vertices);
      const char* end =
          reinterpret_cast<const char*>(next.vertices + std::min(next.vertexCount, 12));
      for (const char* line = first; line < end; line += 64) __builtin_prefetch(line);
      __builtin_prefetch(end - 1);
    }
    const uint32_t index = indices[n];
    const Command& command = commands[index];
    // Only the rows of this band it may touch, less those hidden at both ends.
    int from = std::max(top, command.top), to = std::min(bottom, command.bottom);
    while (from <= to && isHidden(from, index)) ++from;
    while (to >= from && isHidden(to, index)) --to;
    if (from > to) continue;
    const Vertex* v = command.vertices;
    for (int i = 0; i + 2 < command.vertexCount; i += 6) {
      if (i + 5 < command.vertexCount &&
          quad.setUp(command.picture, command.nearest, command.clip, v + i)) {
        quad.setPictureRows(command.rows);
        drawQuad(quad, from, to, index, scratch);
        continue;
      }
      TriangleWalk pair[2];
      bool live[2];
      live[0] =
          pair[0].setUp(command.picture, command.nearest, command.clip, v[i], v[i + 1], v[i + 2]);
      live[1] =
          i + 5 < command.vertexCount && pair[1].setUp(command.picture, command.nearest,
                                                       command.clip, v[i + 3], v[i + 4], v[i + 5]);
      pair[0].setPictureRows(command.rows);
      pair[1].setPictureRows(command.rows);
      drawPair(pair, live, live[0] && live[1] && QuadWalk::isQuad(v + i), from, to, index, scratch);
    }
  }
}

namespace {

struct Run {
  int64_t first, last, fu, fv;
};

}  // namespace

// Walks the two triangles of a pair down the rows together. On a quad, the two runs of a row
// touch; they are drawn as one run that reads the picture from its left end on with one step,
// so that the quad has one texture mapping (no seam along its diagonal) and the rows of an
// unturned quad read alike, which the span scratch then reuses. Elsewhere the first triangle's
// run is drawn before the second's, so that each pixel still sees them in their order.
void SoftwareRenderBackend::drawPair(TriangleWalk* pair, const bool* live, bool quad, int top,
                                     int bottom, uint32_t index, SpanScratch& scratch) {
  int from = std::numeric_limits<int>::max(), to = std::numeric_limits<int>::min();
  bool inBand[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    if (!live[k] || pair[k].getBottom() < top || pair[k].getTop() > bottom) continue;
    inBand[k] = true;
    pair[k].skipTo(top);
    from = std::min(from, std::max(top, pair[k].getTop()));
    to = std::max(to, std::min(bottom, pair[k].getBottom()));
  }
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = from; y <= to; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(pixels + y * surface->pitch);
    Run runs[2];
    bool has[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
      if (!inBand[k] || y < pair[k].getTop() || y > pair[k].getBottom()) continue;
      has[k] = pair[k].span(runs[k].first, runs[k].last, runs[k].fu, runs[k].fv);
      pair[k].nextRow();
    }
    if (isHidden(y, index)) continue;
    if (quad && has[0] && has[1] && sameSampling(pair[0].getSource(), pair[1].getSource())) {
      const int left = runs[0].first <= runs[1].first ? 0 : 1;
      const Run& a = runs[left];
      const Run& b = runs[1 - left];
      if (a.last + 1 == b.first) {
        drawSpan(pair[left].getSource(), scratch, out, a.first, b.last, a.fu, a.fv);
        continue;
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (has[k])
        drawSpan(pair[k].getSource(), scratch, out, runs[k].first, runs[k].last, runs[k].fu,
                 runs[k].fv);
    }
  }
}

void SoftwareRenderBackend::drawQuad(QuadWalk& quad, int top, int bottom, uint32_t index,
                                     SpanScratch& scratch) {
  const int from = std::max(top, quad.getTop()), to = std::min(bottom, quad.getBottom());
  if (from > to) return;
  quad.skipTo(from);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  constexpr int BATCH = 64;
  QuadWalk::RowStart starts[BATCH];
  for (int y = from; y <= to;) {
    const int count = std::min(BATCH, to - y + 1);
    quad.walkRows(count, starts);
    for (int k = 0; k < count; ++k, ++y) {
      if (isHidden(y, index)) continue;
      auto* out = reinterpret_cast<uint32_t*>(pixels + y * surface->pitch);
      drawSpan(*starts[k].source, scratch, out, quad.getFirst(), quad.getLast(), starts[k].fu,
               starts[k].fv);
    }
  }
}

bool SoftwareRenderBackend::saveFrame(const std::string& path) {
  settle();
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    logAt(LogLevel::Warning, "engine", "frame not saved to %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

Color4B SoftwareRenderBackend::readPixel(int x, int y) {
  settle();
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return Color4B((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24);
}

}  // namespace eng
