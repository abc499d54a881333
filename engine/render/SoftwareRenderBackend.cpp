#include "engine/render/internal/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/BandWorkers.h"
#include "engine/render/internal/FrameScaler.h"
#include "engine/render/internal/SpanDrawing.h"
#include "engine/render/internal/TriangleWalk.h"

namespace eng {

namespace {

// Far beyond any frame; the triangles themselves refuse such corners.
constexpr float MAX_COORDINATE = 1.0e6f;

bool isDrawable(const Vertex& v) {
  return std::fabs(v.x) <= MAX_COORDINATE && std::fabs(v.y) <= MAX_COORDINATE;
}

// Rows of a band: few enough that the band's pixels stay in a core's cache while the small runs
// of hundreds of sprites land on them, enough that a sprite seldom straddles two bands.
constexpr int BAND_ROWS = 64;
constexpr int MAX_DRAWING_THREADS = 8;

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
  backend->surface = surface;
  backend->clip = PixelRect{0, 0, width, height};
  backend->clearPixel = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  backend->drawingThreads = std::clamp(cores, 1, MAX_DRAWING_THREADS);
  return backend;
}

bool SoftwareRenderBackend::scaleInto(SDL_Surface* target, const PixelRect& into) {
  if (!FrameScaler::canScale(surface, target)) return false;
  if (!scaler) scaler = std::make_unique<FrameScaler>();
  if (drawingThreads > 1 && !workers) workers = std::make_unique<BandWorkers>(drawingThreads - 1);
  scaler->scale(surface, target, into.x, into.y, into.w, into.h, workers.get());
  return true;
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
  workers.reset();
  if (surface) SDL_FreeSurface(surface);
}

Size SoftwareRenderBackend::getPixelSize() const {
  return Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
}

void SoftwareRenderBackend::setDrawingThreads(int count) {
  drawingThreads = std::clamp(count, 1, MAX_DRAWING_THREADS);
  if (workers && workers->getHelperCount() != drawingThreads - 1) workers.reset();
}

void SoftwareRenderBackend::beginFrame(const Color4B& c) {
  clearPixel = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
  clearPending = true;
  commands.clear();
  vertices.clear();
  keptTextures.clear();
  clip = PixelRect{0, 0, surface->w, surface->h};
  lastTexture = nullptr;
  anyDrawn = false;
  batchCount = 0;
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
  // The rows the triangles may touch; a faulty vertex (drawn as nothing) leaves the whole clip.
  int top = clip.y, bottom = clip.y + clip.h - 1;
  float minY = triangles[0].y, maxY = triangles[0].y;
  bool drawable = true;
  for (int i = 0; i < vertexCount; ++i) {
    drawable = drawable && isDrawable(triangles[i]);
    minY = std::min(minY, triangles[i].y);
    maxY = std::max(maxY, triangles[i].y);
  }
  if (drawable) {
    top = std::max(top, static_cast<int>(std::floor(minY)) - 1);
    bottom = std::min(bottom, static_cast<int>(std::ceil(maxY)) + 1);
    if (top > bottom) return;
  }
  if (texture && (keptTextures.empty() || keptTextures.back().get() != texture))
    keptTextures.emplace_back(texture);
  commands.push_back(Command{texture, nearest, clip, static_cast<int>(vertices.size()),
                             vertexCount - vertexCount % 3, top, bottom});
  vertices.insert(vertices.end(), triangles, triangles + vertexCount - vertexCount % 3);
}

void SoftwareRenderBackend::endFrame() {
  lastBatchCount = batchCount;
  clip = PixelRect{0, 0, surface->w, surface->h};
  if (!clearPending && commands.empty()) return;
  const int height = surface->h;
  const int bands = std::max(1, height / BAND_ROWS);
  if (drawingThreads <= 1 || bands <= 1) {
    drawRows(0, height - 1);
  } else {
    if (!workers) workers = std::make_unique<BandWorkers>(drawingThreads - 1);
    workers->run(
        bands, [&](int band) { drawRows(band * height / bands, (band + 1) * height / bands - 1); });
  }
  clearPending = false;
  commands.clear();
  vertices.clear();
  keptTextures.clear();
}

namespace {

bool sameEnds(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

// Triangles (a, b, c) and (b, d, c) with d = b + c - a, in the frame and in the picture: a quad
// as the Renderer sends it, one affine image of a rectangle.
bool isParallelogram(const Vertex* v) {
  constexpr float PIXEL_SLACK = 1.0f / 256, TEXTURE_SLACK = 1.0e-6f;
  auto fourth = [&](float a, float b, float c) { return b + c - a; };
  return sameEnds(v[3], v[1]) && sameEnds(v[5], v[2]) && v[4].color == v[0].color &&
         std::fabs(v[4].x - fourth(v[0].x, v[1].x, v[2].x)) <= PIXEL_SLACK &&
         std::fabs(v[4].y - fourth(v[0].y, v[1].y, v[2].y)) <= PIXEL_SLACK &&
         std::fabs(v[4].u - fourth(v[0].u, v[1].u, v[2].u)) <= TEXTURE_SLACK &&
         std::fabs(v[4].v - fourth(v[0].v, v[1].v, v[2].v)) <= TEXTURE_SLACK;
}

bool sameSampling(const SpanSource& a, const SpanSource& b) {
  return a.pixels == b.pixels && a.color == b.color && a.nearest == b.nearest;
}

struct Run {
  int64_t first, last, fu, fv;
};

}  // namespace

void SoftwareRenderBackend::drawRows(int top, int bottom) {
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = top; y <= bottom && clearPending; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * surface->pitch);
    std::fill_n(row, surface->w, clearPixel);
  }
  SpanScratch scratch;
  for (const Command& command : commands) {
    if (command.bottom < top || command.top > bottom) continue;
    const Vertex* v = vertices.data() + command.firstVertex;
    for (int i = 0; i + 2 < command.vertexCount; i += 6) {
      TriangleWalk pair[2];
      bool live[2];
      live[0] =
          pair[0].setUp(command.texture, command.nearest, command.clip, v[i], v[i + 1], v[i + 2]);
      live[1] =
          i + 5 < command.vertexCount && pair[1].setUp(command.texture, command.nearest,
                                                       command.clip, v[i + 3], v[i + 4], v[i + 5]);
      drawPair(pair, live, live[0] && live[1] && isParallelogram(v + i), top, bottom, scratch);
    }
  }
}

// Walks the two triangles of a pair down the rows together. On a quad, the two runs of a row
// touch; they are drawn as one run that reads the picture from its left end on with one step,
// so that the quad has one texture mapping (no seam along its diagonal) and the rows of an
// unturned quad read alike, which the span scratch then reuses. Elsewhere the first triangle's
// run is drawn before the second's, so that each pixel still sees them in their order.
void SoftwareRenderBackend::drawPair(TriangleWalk* pair, const bool* live, bool quad, int top,
                                     int bottom, SpanScratch& scratch) {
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

bool SoftwareRenderBackend::saveFrame(const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    logAt(LogLevel::Warning, "engine", "frame not saved to %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

Color4B SoftwareRenderBackend::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return Color4B((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24);
}

}  // namespace eng
