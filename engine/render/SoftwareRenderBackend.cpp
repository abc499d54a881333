#include "engine/render/SoftwareRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr int SUBPIXEL = 256;  // vertex positions snap to 1/256 pixel
// Far beyond any frame, and small enough that edge functions cannot overflow.
constexpr float MAX_COORDINATE = 1.0e6f;

struct FixedPoint {
  int64_t x, y;
};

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
  int64_t dx = b.x - a.x, dy = b.y - a.y;
  return (dy == 0 && dx > 0) || dy < 0;
}

// Bilinear sample at texel position (fx, fy) in 16.16 fixed point, texel centres at .5.
uint32_t sampleLinear(const uint8_t* pixels, int pitch, int w, int h, int64_t fx, int64_t fy) {
  fx -= 32768;
  fy -= 32768;
  int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
  uint32_t wx = static_cast<uint32_t>((fx >> 8) & 255), wy = static_cast<uint32_t>((fy >> 8) & 255);
  int x1 = std::clamp(x0 + 1, 0, w - 1), y1 = std::clamp(y0 + 1, 0, h - 1);
  x0 = std::clamp(x0, 0, w - 1);
  y0 = std::clamp(y0, 0, h - 1);
  auto at = [&](int x, int y) {
    uint32_t value;
    std::memcpy(&value, pixels + y * pitch + x * 4, 4);
    return value;
  };
  // Two channels at a time: bytes 0 and 2, then bytes 1 and 3.
  auto lerp = [](uint32_t a, uint32_t b, uint32_t t) {
    uint32_t lo = ((a & 0x00FF00FFu) * (256 - t) + (b & 0x00FF00FFu) * t) >> 8;
    uint32_t hi = (((a >> 8) & 0x00FF00FFu) * (256 - t) + ((b >> 8) & 0x00FF00FFu) * t) >> 8;
    return (lo & 0x00FF00FFu) | ((hi & 0x00FF00FFu) << 8);
  };
  return lerp(lerp(at(x0, y0), at(x1, y0), wx), lerp(at(x0, y1), at(x1, y1), wx), wy);
}

// Source over destination with straight alpha, as SDL_BLENDMODE_BLEND.
inline void blend(uint32_t& dst, int r, int g, int b, int a) {
  if (a <= 0) return;
  if (a >= 255) {
    dst = 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
          static_cast<uint32_t>(b);
    return;
  }
  int dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF, da = dst >> 24;
  int inv = 255 - a;
  dr = (r * a + dr * inv + 127) / 255;
  dg = (g * a + dg * inv + 127) / 255;
  db = (b * a + db * inv + 127) / 255;
  da = a + (da * inv + 127) / 255;
  dst = (static_cast<uint32_t>(da) << 24) | (static_cast<uint32_t>(dr) << 16) |
        (static_cast<uint32_t>(dg) << 8) | static_cast<uint32_t>(db);
}

// value = quotient * divisor + remainder with 0 <= remainder < divisor (divisor > 0).
void floorDivide(int64_t value, int64_t divisor, int64_t& quotient, int64_t& remainder) {
  quotient = value / divisor;
  remainder = value % divisor;
  if (remainder < 0) {
    remainder += divisor;
    --quotient;
  }
}

// std::floor, without the library call on targets that lack a rounding instruction.
int64_t floorToInt(double value) {
  const auto truncated = static_cast<int64_t>(value);
  return truncated - (static_cast<double>(truncated) > value ? 1 : 0);
}

// What a run of pixels on one row reads: the texture, its step per pixel in 16.16 texels, and
// the vertex colour.
struct SpanSource {
  const uint8_t* pixels;
  int pitch, width, height;
  int64_t du, dv;
  Color4B color;
};

// Draws pixels first..last of a row, the texture position at `first` being (fu, fv).
using SpanFunction = void (*)(uint32_t* out, int64_t first, int64_t last, int64_t fu, int64_t fv,
                              const SpanSource& source);

void fillSpan(uint32_t* out, int64_t first, int64_t last, int64_t, int64_t,
              const SpanSource& source) {
  const Color4B c = source.color;
  for (int64_t x = first; x <= last; ++x) blend(out[x], c.r, c.g, c.b, c.a);
}

// One loop per sampling and tint, so that the choice is made once a triangle, not once a pixel.
template <bool Nearest, bool Tinted>
void copySpan(uint32_t* out, int64_t first, int64_t last, int64_t fu, int64_t fv,
              const SpanSource& source) {
  const Color4B c = source.color;
  // Without a vertical step, as for every unturned picture, the nearest texel row stays put.
  const bool oneRow = Nearest && source.dv == 0;
  const uint8_t* rowPixels =
      Nearest ? source.pixels +
                    std::clamp(static_cast<int>(fv >> 16), 0, source.height - 1) * source.pitch
              : nullptr;
  for (int64_t x = first; x <= last; ++x, fu += source.du, fv += source.dv) {
    uint32_t texel;
    if constexpr (Nearest) {
      const int tx = std::clamp(static_cast<int>(fu >> 16), 0, source.width - 1);
      if (!oneRow) {
        const int ty = std::clamp(static_cast<int>(fv >> 16), 0, source.height - 1);
        rowPixels = source.pixels + ty * source.pitch;
      }
      std::memcpy(&texel, rowPixels + tx * 4, 4);
    } else {
      texel = sampleLinear(source.pixels, source.pitch, source.width, source.height, fu, fv);
    }
    // RGBA32 keeps bytes in the order r, g, b, a.
    const uint8_t* t = reinterpret_cast<const uint8_t*>(&texel);
    if (t[3] == 0) continue;  // a fully clear texel leaves the pixel as it is
    if constexpr (Tinted) {
      blend(out[x], t[0] * c.r / 255, t[1] * c.g / 255, t[2] * c.b / 255, t[3] * c.a / 255);
    } else {
      blend(out[x], t[0], t[1], t[2], t[3]);
    }
  }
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

void SoftwareRenderBackend::setClip(const PixelRect* rect) {
  if (!rect) {
    clip = PixelRect{0, 0, surface->w, surface->h};
    return;
  }
  int x0 = std::max(0, rect->x), y0 = std::max(0, rect->y);
  int x1 = std::min(surface->w, rect->x + rect->w), y1 = std::min(surface->h, rect->y + rect->h);
  clip = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SoftwareRenderBackend::drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                                          int vertexCount) {
  if (!anyDrawn || texture != lastTexture) ++batchCount;
  anyDrawn = true;
  lastTexture = texture;
  if (clip.w <= 0 || clip.h <= 0) return;
  for (int i = 0; i + 2 < vertexCount; i += 3)
    fillTriangle(texture, nearest, vertices[i], vertices[i + 1], vertices[i + 2]);
}

void SoftwareRenderBackend::fillTriangle(const Texture* texture, bool nearest, const Vertex& va,
                                         const Vertex& vb, const Vertex& vc) {
  // A node sent far away or to NaN by a faulty computation is simply not drawn.
  for (const Vertex* corner : {&va, &vb, &vc}) {
    if (!(std::fabs(corner->x) <= MAX_COORDINATE) || !(std::fabs(corner->y) <= MAX_COORDINATE))
      return;
  }
  const Vertex* v[3] = {&va, &vb, &vc};
  FixedPoint p[3] = {snap(va), snap(vb), snap(vc)};
  int64_t area = edge(p[0], p[1], p[2]);
  if (area == 0) return;
  if (area < 0) {  // mirrored or turned over: normalise the winding
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Pixel range whose centres may lie inside, cut to the clip.
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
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
    stepX[i] = -(b.y - a.y) * SUBPIXEL;
    stepY[i] = (b.x - a.x) * SUBPIXEL;
    row[i] = edge(a, b, start);
    bias[i] = isTopLeft(a, b) ? 0 : -1;
  }
  // Texture coordinates are affine in the pixel position; weights are the edge functions.
  const double inv = 1.0 / static_cast<double>(area);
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
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  const int pitch = surface->pitch;
  const bool plain = color == Color4B::WHITE;
  const int texW = tex ? tex->w : 0, texH = tex ? tex->h : 0, texPitch = tex ? tex->pitch : 0;
  const uint8_t* texPixels = tex ? static_cast<const uint8_t*>(tex->pixels) : nullptr;
  // Texture steps per pixel in 16.16 texels.
  const int64_t du = static_cast<int64_t>(std::llround(dudx * texW * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(dvdx * texH * 65536.0));
  // A picture drawn one texel per pixel on texel centres looks the same either way; the
  // nearest sample is much cheaper there.
  bool sampleNearest = nearest;
  if (tex && !nearest) {
    auto near = [](double value, double target) { return std::fabs(value - target) < 1e-4; };
    double centreU = u0 * texW - 0.5;
    double centreV = v0 * texH - 0.5;
    sampleNearest = near(std::fabs(dudx * texW), 1) && near(dudy * texW, 0) &&
                    near(dvdx * texH, 0) && near(std::fabs(dvdy * texH), 1) &&
                    near(centreU, std::round(centreU)) && near(centreV, std::round(centreV));
  }
  const SpanSource source{texPixels, texPitch, texW, texH, du, dv, color};
  SpanFunction drawSpan = !tex            ? fillSpan
                          : sampleNearest ? (plain ? copySpan<true, false> : copySpan<true, true>)
                          : plain         ? copySpan<false, false>
                                          : copySpan<false, true>;
  // Where each slanted edge cuts the row, kept exact from row to row without dividing: the
  // edge's value at x0 is quotient * |stepX| + remainder with 0 <= remainder < |stepX|.
  int64_t divisor[3] = {0, 0, 0}, quotient[3] = {0, 0, 0}, remainder[3] = {0, 0, 0};
  int64_t quotientStep[3] = {0, 0, 0}, remainderStep[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (stepX[i] == 0) continue;
    divisor[i] = stepX[i] > 0 ? stepX[i] : -stepX[i];
    floorDivide(row[i] + bias[i], divisor[i], quotient[i], remainder[i]);
    floorDivide(stepY[i], divisor[i], quotientStep[i], remainderStep[i]);
  }
  for (int y = y0; y <= y1; ++y) {
    // The run of covered pixels on this row: each edge bounds it on one side, inside while its
    // value at x0 plus k * stepX is >= 0.
    int64_t first = x0, last = x1;
    for (int i = 0; i < 3; ++i) {
      if (stepX[i] > 0) {
        first = std::max(first, x0 - quotient[i]);
      } else if (stepX[i] < 0) {
        last = std::min(last, x0 + quotient[i]);
      } else if (row[i] + bias[i] < 0) {
        last = -1;
      }
    }
    if (first <= last) {
      uint32_t* out = reinterpret_cast<uint32_t*>(pixels + y * pitch);
      const double along = static_cast<double>(first - x0);
      const int64_t fu = floorToInt((u0 + dudx * along) * texW * 65536.0);
      const int64_t fv = floorToInt((v0 + dvdx * along) * texH * 65536.0);
      drawSpan(out, first, last, fu, fv, source);
    }
    for (int i = 0; i < 3; ++i) {
      row[i] += stepY[i];
      quotient[i] += quotientStep[i];
      remainder[i] += remainderStep[i];
      if (divisor[i] != 0 && remainder[i] >= divisor[i]) {
        remainder[i] -= divisor[i];
        ++quotient[i];
      }
    }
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

Color4B SoftwareRenderBackend::readPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return Color4B(0, 0, 0, 0);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return Color4B((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24);
}

}  // namespace eng
