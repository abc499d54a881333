#include "engine/render/internal/QuadWalk.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int SUBPIXEL = 256;
// Far beyond any frame; the triangles themselves refuse such corners.
constexpr float MAX_COORDINATE = 1.0e6f;

bool sameEnds(const Vertex& a, const Vertex& b) {
  return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

// The first whole number n with n * SUBPIXEL + SUBPIXEL / 2 >= edge: the first pixel whose
// centre lies on the near side of a left or top edge.
int64_t firstCentreFrom(int64_t edge) {
  const int64_t shifted = edge - SUBPIXEL / 2;
  return shifted >= 0 ? (shifted + SUBPIXEL - 1) / SUBPIXEL : -((-shifted) / SUBPIXEL);
}

}  // namespace

bool QuadWalk::isQuad(const Vertex* v) {
  constexpr float PIXEL_SLACK = 1.0f / 256, TEXTURE_SLACK = 1.0e-6f;
  auto fourth = [&](float a, float b, float c) { return b + c - a; };
  return sameEnds(v[3], v[1]) && sameEnds(v[5], v[2]) && v[4].color == v[0].color &&
         std::fabs(v[4].x - fourth(v[0].x, v[1].x, v[2].x)) <= PIXEL_SLACK &&
         std::fabs(v[4].y - fourth(v[0].y, v[1].y, v[2].y)) <= PIXEL_SLACK &&
         std::fabs(v[4].u - fourth(v[0].u, v[1].u, v[2].u)) <= TEXTURE_SLACK &&
         std::fabs(v[4].v - fourth(v[0].v, v[1].v, v[2].v)) <= TEXTURE_SLACK;
}

bool QuadWalk::setUp(const SDL_Surface* picture, bool nearest, const PixelRect& clip,
                     const Vertex* v) {
  for (int i : {0, 1, 2, 4}) {
    if (!(std::fabs(v[i].x) <= MAX_COORDINATE) || !(std::fabs(v[i].y) <= MAX_COORDINATE))
      return false;
  }
  if (!isQuad(v)) return false;
  // The corners as the triangles see them: a, b, c and the fourth one, d.
  const int64_t ax = TriangleWalk::snap(v[0].x), ay = TriangleWalk::snap(v[0].y);
  const int64_t bx = TriangleWalk::snap(v[1].x), by = TriangleWalk::snap(v[1].y);
  const int64_t cx = TriangleWalk::snap(v[2].x), cy = TriangleWalk::snap(v[2].y);
  const int64_t dx = TriangleWalk::snap(v[4].x), dy = TriangleWalk::snap(v[4].y);
  if (dx != bx + cx - ax || dy != by + cy - ay) return false;
  // a -> b along a row and a -> c down a column, or the other way round; neither of no length.
  const bool alongRows = by == ay && cx == ax && bx != ax && cy != ay;
  const bool alongColumns = bx == ax && cy == ay && by != ay && cx != ax;
  if (!alongRows && !alongColumns) return false;
  if (!halves[0].setUpEdges(picture, nearest, clip, v[0], v[1], v[2]) ||
      !halves[1].setUpEdges(picture, nearest, clip, v[3], v[4], v[5]) ||
      !sameSampling(halves[0].getSource(), halves[1].getSource()) ||
      halves[0].getTop() != halves[1].getTop())
    return false;
  // The union of the two halves under the top-left rule: the pixels whose centres lie on or
  // right of the left edge and left of the right one, on or below the top edge and above the
  // bottom one.
  const int64_t left = std::min({ax, bx, cx}), right = std::max({ax, bx, cx});
  const int64_t upper = std::min({ay, by, cy}), lower = std::max({ay, by, cy});
  first = std::max<int64_t>(clip.x, firstCentreFrom(left));
  last = std::min<int64_t>(clip.x + clip.w - 1, firstCentreFrom(right) - 1);
  top = static_cast<int>(std::max<int64_t>(clip.y, firstCentreFrom(upper)));
  bottom = static_cast<int>(std::min<int64_t>(clip.y + clip.h - 1, firstCentreFrom(lower) - 1));
  if (first > last) {
    bottom = top - 1;
    return true;
  }
  row = halves[0].getTop();
  const int64_t along = first - halves[0].getLeft();
  for (int i = 0; i < 3; ++i) {
    edges[i] =
        halves[0].getEdgeRow(i) + along * halves[0].getEdgeStepX(i) + halves[0].getEdgeBias(i);
    edgeSteps[i] = halves[0].getEdgeStepY(i);
  }
  for (int k = 0; k < 2; ++k) {
    mappings[k] = halves[k].getMapping();
    steady[k] = mappings[k].dudy == 0;
    int64_t fv;
    mappings[k].position(first, steadyFu[k], fv);
  }
  return true;
}

void QuadWalk::skipTo(int y) {
  if (y <= row) return;
  for (int i = 0; i < 3; ++i) edges[i] += (y - row) * edgeSteps[i];
  for (; row < y; ++row) {
    mappings[0].nextRow();
    mappings[1].nextRow();
  }
}

void QuadWalk::walkRows(int count, RowStart* starts) {
  const double along = static_cast<double>(first - mappings[0].x0);
  for (int n = 0; n < count; ++n) {
    // The half that holds the run's first pixel reads for the whole run, as for the pair.
    const int k = edges[0] >= 0 && edges[1] >= 0 && edges[2] >= 0 ? 0 : 1;
    const TextureMapping& m = mappings[k];
    RowStart& start = starts[n];
    start.source = &halves[k].getSource();
    if (steady[k]) {
      start.fu = steadyFu[k];
      start.fv = TextureMapping::floorToInt((m.v + m.dvdx * along) * m.vScale);
    } else {
      m.position(first, start.fu, start.fv);
    }
    for (int i = 0; i < 3; ++i) edges[i] += edgeSteps[i];
    mappings[0].nextRow();
    mappings[1].nextRow();
  }
  row += count;
}

}  // namespace eng
