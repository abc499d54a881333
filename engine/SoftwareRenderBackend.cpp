/*
 * Rasterises textured or plain coloured triangles on the CPU into one 32-bit surface that the
 * backend owns. A frame runs from beginFrame through setClip and drawTriangles calls to endFrame;
 * the pixels then stay readable through readPixel and saveFrame until the next beginFrame clears
 * them. drawTriangles hands vertex triples to fillTriangle, which snaps them to fixed point, finds
 * the covered run of each row, samples the texture and blends. The clip is kept within the
 * surface, and the pixel loop relies on that instead of checking bounds itself.
 */
#include "engine/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {

constexpr int SUBPIXEL = 256;  // vertex positions snap to 1/256 pixel

struct FixedPoint {
  int64_t x, y;
};

// Rounds to the nearest step: x = 10.3 gives 2636.8 and is stored as 2637. Triangles with equal
// corner positions get equal integers, so a shared edge matches exactly.
FixedPoint snap(const Vertex& v) {
  return {static_cast<int64_t>(std::llround(static_cast<double>(v.x) * SUBPIXEL)),
          static_cast<int64_t>(std::llround(static_cast<double>(v.y) * SUBPIXEL))};
}

// Twice the signed area of (a, b, p); positive when p lies to the left of a -> b in a y-down
// frame with clockwise-on-screen winding normalised below.
int64_t edge(const FixedPoint& a, const FixedPoint& b, const FixedPoint& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Top-left rule, so that pixels on an edge shared by two triangles are drawn once.
bool isTopLeft(const FixedPoint& a, const FixedPoint& b) {
  // With y pointing down and positive area, a top edge runs to the right and a left edge runs
  // upward.
  int64_t dx = b.x - a.x, dy = b.y - a.y;
  return (dy == 0 && dx > 0) || dy < 0;
}

struct Texel {
  int r, g, b, a;
};

// Blends the four texels around (u, v), read as r, g, b, a bytes. Texel centres sit at half
// positions, hence the 0.5: at width 4, u = 0.5 gives fx = 1.5, an equal mix of columns 1 and 2.
// Neighbours beyond the border repeat the edge texel.
Texel sampleLinear(const SDL_Surface* s, float u, float v) {
  float fx = u * s->w - 0.5f, fy = v * s->h - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [s](int x, int y) {
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  };
  const uint8_t* p00 = at(x0, y0);
  const uint8_t* p10 = at(x0 + 1, y0);
  const uint8_t* p01 = at(x0, y0 + 1);
  const uint8_t* p11 = at(x0 + 1, y0 + 1);
  int out[4];
  for (int k = 0; k < 4; ++k) {
    float top = p00[k] + (p10[k] - p00[k]) * tx;
    float bottom = p01[k] + (p11[k] - p01[k]) * tx;
    out[k] = static_cast<int>(std::lround(top + (bottom - top) * ty));
  }
  return {out[0], out[1], out[2], out[3]};
}

// Source over destination with straight alpha, as SDL_BLENDMODE_BLEND.
void blend(uint32_t& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  if (a >= 255) {
    dst = 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
          static_cast<uint32_t>(b);
    return;
  }
  int dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF, da = dst >> 24;
  int inv = 255 - a;
  // Adding 127 rounds the division: 200 over 100 at a = 51 is (10200 + 20400 + 127) / 255 = 120.
  dr = (r * a + dr * inv + 127) / 255;
  dg = (g * a + dg * inv + 127) / 255;
  db = (b * a + db * inv + 127) / 255;
  da = a + (da * inv + 127) / 255;
  dst = (static_cast<uint32_t>(da) << 24) | (static_cast<uint32_t>(dr) << 16) |
        (static_cast<uint32_t>(dg) << 8) | static_cast<uint32_t>(db);
}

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
  return backend;
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
  if (surface) SDL_FreeSurface(surface);
}

Size SoftwareRenderBackend::getPixelSize() const {
  return Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
}

void SoftwareRenderBackend::beginFrame(const Color4B& c) {
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
  clip = PixelRect{0, 0, surface->w, surface->h};
  lastTexture = nullptr;
  anyDrawn = false;
  batchCount = 0;
}

// Cuts the rectangle to the surface; null restores the full frame. x = -10 with width 30 becomes x
// = 0 with width 20, and a rectangle wholly outside ends with a zero side, which drawTriangles
// skips.
void SoftwareRenderBackend::setClip(const PixelRect* rect) {
  if (!rect) {
    clip = PixelRect{0, 0, surface->w, surface->h};
    return;
  }
  int x0 = std::max(0, rect->x), y0 = std::max(0, rect->y);
  int x1 = std::min(surface->w, rect->x + rect->w), y1 = std::min(surface->h, rect->y + rect->h);
  clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRenderBackend::drawTriangles(Texture* texture, const Vertex* vertices,
                                          int vertexCount) {
  // A batch is a run of calls with one texture: A, A, B, A counts 3. Without anyDrawn, a first
  // call with a null texture would match the reset lastTexture and go uncounted.
  if (!anyDrawn || texture != lastTexture) ++batchCount;
  anyDrawn = true;
  lastTexture = texture;
  if (clip.w <= 0 || clip.h <= 0) return;
  for (int i = 0; i + 2 < vertexCount; i += 3)
    fillTriangle(texture, vertices[i], vertices[i + 1], vertices[i + 2]);
}

void SoftwareRenderBackend::fillTriangle(const Texture* texture, const Vertex& va, const Vertex& vb,
                                         const Vertex& vc) {
  const Vertex* v[3] = {&va, &vb, &vc};
  FixedPoint p[3] = {snap(va), snap(vb), snap(vc)};
  int64_t area = edge(p[0], p[1], p[2]);
  // Collinear or coincident points cover nothing, and returning here keeps the division by area
  // below valid.
  if (area == 0) return;
  if (area < 0) {  // mirrored or turned over: normalise the winding
    // Points and vertices swap together so that each weight still belongs to its own vertex.
    // Vertex 0 stays put, and its colour fills the whole triangle.
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Pixel range whose centres may lie inside, cut to the clip.
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  // The range may be a pixel too wide; the edge tests below decide the real coverage.
  int x0 = std::max<int64_t>(clip.x, (minX - SUBPIXEL / 2) / SUBPIXEL);
  int x1 = std::min<int64_t>(clip.x + clip.w - 1, (maxX + SUBPIXEL / 2) / SUBPIXEL);
  int y0 = std::max<int64_t>(clip.y, (minY - SUBPIXEL / 2) / SUBPIXEL);
  int y1 = std::min<int64_t>(clip.y + clip.h - 1, (maxY + SUBPIXEL / 2) / SUBPIXEL);
  if (x0 > x1 || y0 > y1) return;

  // Edge functions E_i = A_i x + B_i y + C_i for the edge opposite vertex i; a pixel is inside
  // when every E_i > 0, or = 0 on a top-left edge.
  const int pairs[3][2] = {{1, 2}, {2, 0}, {0, 1}};
  int64_t stepX[3], stepY[3], row[3];
  int64_t bias[3];
  FixedPoint start{static_cast<int64_t>(x0) * SUBPIXEL + SUBPIXEL / 2,
                   static_cast<int64_t>(y0) * SUBPIXEL + SUBPIXEL / 2};
  for (int i = 0; i < 3; ++i) {
    const FixedPoint& a = p[pairs[i][0]];
    const FixedPoint& b = p[pairs[i][1]];
    // Change of the edge value for a move of one whole pixel, which lets the loops add instead of
    // calling edge() again.
    stepX[i] = -(b.y - a.y) * SUBPIXEL;
    stepY[i] = (b.x - a.x) * SUBPIXEL;
    row[i] = edge(a, b, start);
    // Edge values are integers, so a bias of -1 turns E > 0 into E - 1 >= 0, and one sign test
    // serves both kinds of edge.
    bias[i] = isTopLeft(a, b) ? 0 : -1;
  }
  // Texture coordinates are affine in the pixel position; weights are the edge functions.
  const double inv = 1.0 / static_cast<double>(area);
  // E_i equals the full area at vertex i and 0 on the opposite edge, so the sum of q_i * E_i /
  // area interpolates q. It takes the unbiased row values, since the bias matters to coverage
  // alone.
  auto plane = [&](float q0, float q1, float q2, double& dx, double& dy, double& at0) {
    dx = (q0 * stepX[0] + q1 * stepX[1] + q2 * stepX[2]) * inv;
    dy = (q0 * stepY[0] + q1 * stepY[1] + q2 * stepY[2]) * inv;
    at0 = (q0 * row[0] + q1 * row[1] + q2 * row[2]) * inv;
  };
  double dudx, dudy, u0, dvdx, dvdy, v0;
  plane(v[0]->u, v[1]->u, v[2]->u, dudx, dudy, u0);
  plane(v[0]->v, v[1]->v, v[2]->v, dvdx, dvdy, v0);

  const Color4B color = v[0]->color;
  const SDL_Surface* tex = texture ? texture->getSurface() : nullptr;
  const bool nearest = texture && texture->getFilter() == TextureFilter::Nearest;
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const int pitch = surface->pitch;
  const bool plain = color == Color4B::WHITE;
  const int texW = tex ? tex->w : 0, texH = tex ? tex->h : 0, texPitch = tex ? tex->pitch : 0;
  const uint8_t* texPixels = tex ? static_cast<const uint8_t*>(tex->pixels) : nullptr;
  for (int y = y0; y <= y1; ++y) {
    // The run of covered pixels on this row: each edge bounds it on one side.
    int64_t first = x0, last = x1;
    for (int i = 0; i < 3 && first <= last; ++i) {
      const int64_t value = row[i] + bias[i];  // at x0; inside while value + k * stepX >= 0
      if (stepX[i] > 0) {
        // Rounds up to the first k that brings the value to 0 or more: -700 with step 256 gives
        // 955 / 256 = 3, and -700 + 768 = 68.
        if (value < 0) first = std::max(first, x0 + (-value + stepX[i] - 1) / stepX[i]);
      } else if (stepX[i] < 0) {
        if (value < 0) {
          // Already outside at x0 and falling further; first is at least 0, so -1 empties the run.
          last = -1;
        } else {
          // Rounds down to the last pixel still inside: 700 with step -256 gives k = 2, leaving
          // 188.
          last = std::min(last, x0 + value / -stepX[i]);
        }
      } else if (value < 0) {
        last = -1;
      }
    }
    if (first <= last) {
      uint32_t* out = reinterpret_cast<uint32_t*>(pixels + y * pitch);
      float u = static_cast<float>(u0 + dudx * static_cast<double>(first - x0));
      float vv = static_cast<float>(v0 + dvdx * static_cast<double>(first - x0));
      const float du = static_cast<float>(dudx), dv = static_cast<float>(dvdx);
      for (int64_t x = first; x <= last; ++x, u += du, vv += dv) {
        if (!tex) {
          blend(out[x], color.r, color.g, color.b, color.a);
          continue;
        }
        Texel t;
        if (nearest) {
          int tx = std::clamp(static_cast<int>(u * texW), 0, texW - 1);
          int ty = std::clamp(static_cast<int>(vv * texH), 0, texH - 1);
          const uint8_t* q = texPixels + ty * texPitch + tx * 4;
          t = {q[0], q[1], q[2], q[3]};
        } else {
          t = sampleLinear(tex, u, vv);
        }
        if (plain) {
          blend(out[x], t.r, t.g, t.b, t.a);
        } else {
          blend(out[x], t.r * color.r / 255, t.g * color.g / 255, t.b * color.b / 255,
                t.a * color.a / 255);
        }
      }
    }
    // These steps run for rows without covered pixels too, or later rows would use stale edge
    // values and texture coordinates.
    row[0] += stepY[0];
    row[1] += stepY[1];
    row[2] += stepY[2];
    u0 += dudy;
    v0 += dvdy;
  }
}

void SoftwareRenderBackend::endFrame() {
  lastBatchCount = batchCount;
  clip = PixelRect{0, 0, surface->w, surface->h};
}

bool SoftwareRenderBackend::saveFrame(const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    logAt(LogLevel::Warning, "engine", "frame not saved to %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

// Positions outside the surface give transparent black. Alpha is the top byte: 0x80FF0000 reads as
// red 255, alpha 128.
Color4B SoftwareRenderBackend::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return Color4B((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24);
}

}  // namespace eng
