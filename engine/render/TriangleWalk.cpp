#include "engine/render/internal/TriangleWalk.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/render/internal/PictureRows.h"

namespace eng {

namespace {

constexpr int SUBPIXEL = 256;  // vertex positions snap to 1/256 pixel
// Far beyond any frame, and small enough that edge functions cannot overflow.
constexpr float MAX_COORDINATE = 1.0e6f;

struct FixedPoint {
  int64_t x, y;
};

// std::llround (halves away from zero) for |value| < 2^52, without the library call: the part
// after the point of a double is itself a double, exactly.
int64_t roundToInt(double value) {
  const auto truncated = static_cast<int64_t>(value);
  const double rest = value - static_cast<double>(truncated);
  return truncated + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

// A texture step rounded as std::llround rounds it; the library call only for steps beyond any
// picture.
int64_t roundStep(double value) {
  return std::fabs(value) < 1.0e15 ? roundToInt(value) : static_cast<int64_t>(std::llround(value));
}

FixedPoint snapCorner(const Vertex& v) {
  return {TriangleWalk::snap(v.x), TriangleWalk::snap(v.y)};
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

// value = quotient * divisor + remainder with 0 <= remainder < divisor (divisor > 0).
void floorDivide(int64_t value, int64_t divisor, int64_t& quotient, int64_t& remainder) {
  quotient = value / divisor;
  remainder = value % divisor;
  if (remainder < 0) {
    remainder += divisor;
    --quotient;
  }
}

}  // namespace

int64_t TriangleWalk::snap(float coordinate) {
  return roundToInt(static_cast<double>(coordinate) * SUBPIXEL);
}

bool TriangleWalk::setUp(const SDL_Surface* picture, bool nearest, const PixelRect& clip,
                         const Vertex& a, const Vertex& b, const Vertex& c) {
  if (!setUpPlanes(picture, nearest, clip, a, b, c)) return false;
  for (int i = 0; i < 3; ++i) {
    if (stepX[i] == 0) continue;
    divisor[i] = stepX[i] > 0 ? stepX[i] : -stepX[i];
    floorDivide(row[i] + bias[i], divisor[i], quotient[i], remainder[i]);
    floorDivide(stepY[i], divisor[i], quotientStep[i], remainderStep[i]);
  }
  return true;
}

bool TriangleWalk::setUpEdges(const SDL_Surface* picture, bool nearest, const PixelRect& clip,
                              const Vertex& a, const Vertex& b, const Vertex& c) {
  return setUpPlanes(picture, nearest, clip, a, b, c);
}

bool TriangleWalk::setUpPlanes(const SDL_Surface* picture, bool nearest, const PixelRect& clip,
                               const Vertex& va, const Vertex& vb, const Vertex& vc) {
  // A node sent far away or to NaN by a faulty computation is simply not drawn.
  for (const Vertex* corner : {&va, &vb, &vc}) {
    if (!(std::fabs(corner->x) <= MAX_COORDINATE) || !(std::fabs(corner->y) <= MAX_COORDINATE))
      return false;
  }
  const Vertex* v[3] = {&va, &vb, &vc};
  FixedPoint p[3] = {snapCorner(va), snapCorner(vb), snapCorner(vc)};
  int64_t area = edge(p[0], p[1], p[2]);
  if (area == 0) return false;
  if (area < 0) {  // mirrored or turned over: normalise the winding
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Pixel range whose centres may lie inside, cut to the clip.
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  x0 = static_cast<int>(std::max<int64_t>(clip.x, (minX - SUBPIXEL / 2) / SUBPIXEL));
  x1 = static_cast<int>(std::min<int64_t>(clip.x + clip.w - 1, (maxX + SUBPIXEL / 2) / SUBPIXEL));
  y0 = static_cast<int>(std::max<int64_t>(clip.y, (minY - SUBPIXEL / 2) / SUBPIXEL));
  y1 = static_cast<int>(std::min<int64_t>(clip.y + clip.h - 1, (maxY + SUBPIXEL / 2) / SUBPIXEL));
  if (x0 > x1 || y0 > y1) return false;
  y = y0;

  // Edge functions E_i = A_i x + B_i y + C_i for the edge opposite vertex i; a pixel is inside
  // when every E_i > 0, or = 0 on a top-left edge.
  const int pairs[3][2] = {{1, 2}, {2, 0}, {0, 1}};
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

  const SDL_Surface* tex = picture;
  const int texW = tex ? tex->w : 0;
  const int texH = tex ? tex->h : 0;
  // x * texW * 65536 is x * (texW * 65536) to the bit: a power of two scales without rounding.
  mapping = TextureMapping{u0, v0, dudx, dvdx, dudy, dvdy, texW * 65536.0, texH * 65536.0, x0};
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
  source = SpanSource{};
  if (tex) {
    source.pixels = static_cast<const uint8_t*>(tex->pixels);
    source.pitch = tex->pitch;
    source.width = texW;
    source.height = texH;
    // Texture steps per pixel in 16.16 texels.
    source.du = roundStep(dudx * texW * 65536.0);
    source.dv = roundStep(dvdx * texH * 65536.0);
  }
  source.color = v[0]->color;
  source.nearest = sampleNearest;
  for (int i = 0; i < 3; ++i)
    divisor[i] = quotient[i] = remainder[i] = quotientStep[i] = remainderStep[i] = 0;
  return true;
}

void TriangleWalk::setPictureRows(const PictureRows* rows) {
  source.rows = rows;
  source.opaque = (!rows || rows->isOpaque()) && source.color.a == 255;
}

void TriangleWalk::skipTo(int target) {
  if (target <= y) return;
  const int64_t skipped = target - y;
  // The integer sums jump there at once; the texture coordinates add up row by row as a walk
  // would, so that the rows below come out the same to the bit.
  for (int i = 0; i < 3; ++i) {
    row[i] += skipped * stepY[i];
    if (divisor[i] != 0) floorDivide(row[i] + bias[i], divisor[i], quotient[i], remainder[i]);
  }
  for (int64_t k = 0; k < skipped; ++k) mapping.nextRow();
  y = target;
}

bool TriangleWalk::span(int64_t& first, int64_t& last, int64_t& fu, int64_t& fv) const {
  // Each edge bounds the run on one side: inside while its value at x0 plus k * stepX is >= 0.
  first = x0;
  last = x1;
  for (int i = 0; i < 3; ++i) {
    if (stepX[i] > 0) {
      first = std::max(first, x0 - quotient[i]);
    } else if (stepX[i] < 0) {
      last = std::min(last, x0 + quotient[i]);
    } else if (row[i] + bias[i] < 0) {
      last = -1;
    }
  }
  if (first > last) return false;
  mapping.position(first, fu, fv);
  return true;
}

void TriangleWalk::nextRow() {
  for (int i = 0; i < 3; ++i) {
    row[i] += stepY[i];
    quotient[i] += quotientStep[i];
    remainder[i] += remainderStep[i];
    if (divisor[i] != 0 && remainder[i] >= divisor[i]) {
      remainder[i] -= divisor[i];
      ++quotient[i];
    }
  }
  mapping.nextRow();
  ++y;
}

}  // namespace eng
