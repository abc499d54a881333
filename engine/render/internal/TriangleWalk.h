// One triangle of the software rasterizer set up for drawing row by row: which pixels of each
// row it covers and where in its picture the first of them reads. Exact: vertices snap to 1/256
// pixel, a pixel is covered when its centre lies inside (on a shared edge, by one triangle only),
// and the covered run of each row is found with integers alone. A plain value, made and used by
// one drawing thread; it points into the picture, which the caller keeps alive.
#pragma once

#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/internal/SpanDrawing.h"

struct SDL_Surface;

namespace eng {

// Where the pixels of a triangle read its picture: texture coordinates affine in the pixel
// position, at pixel x0 of the row walked to, and their steps. Rows are reached one addition at
// a time, so that every way of walking down comes to the same sums, to the bit.
struct TextureMapping {
  double u = 0, v = 0, dudx = 0, dvdx = 0, dudy = 0, dvdy = 0;
  double uScale = 0, vScale = 0;  // 16.16 texels per unit of u and of v
  int64_t x0 = 0;

  void nextRow() {
    u += dudy;
    v += dvdy;
  }
  // Where pixel x of the current row reads, in 16.16 texels.
  void position(int64_t x, int64_t& fu, int64_t& fv) const {
    const double along = static_cast<double>(x - x0);
    fu = floorToInt((u + dudx * along) * uScale);
    fv = floorToInt((v + dvdx * along) * vScale);
  }
  // std::floor, without the library call on targets that lack a rounding instruction.
  static int64_t floorToInt(double value) {
    const auto truncated = static_cast<int64_t>(value);
    return truncated - (static_cast<double>(truncated) > value ? 1 : 0);
  }
};

class TriangleWalk {
 public:
  // A frame coordinate in the 1/256 pixels the corners snap to.
  static int64_t snap(float coordinate);

  // False when nothing of the triangle lies inside the clip (or it has no area, or a corner is
  // far away or not a number). The picture (a texture's RGBA32 surface) may be null (vertex
  // colour alone).
  bool setUp(const SDL_Surface* picture, bool nearest, const PixelRect& clip, const Vertex& a,
             const Vertex& b, const Vertex& c);
  // As setUp, for a caller that walks the rows itself from the edges and the mapping below and
  // never asks span(): leaves out what finding the runs needs (divisions), so that it costs less.
  bool setUpEdges(const SDL_Surface* picture, bool nearest, const PixelRect& clip, const Vertex& a,
                  const Vertex& b, const Vertex& c);

  int getTop() const { return y0; }
  int getBottom() const { return y1; }
  // Moves on to a row below the current one, with the same sums as walking there row by row.
  void skipTo(int y);
  // The run covered on the current row and its picture position; false when it is empty.
  bool span(int64_t& first, int64_t& last, int64_t& fu, int64_t& fv) const;
  void nextRow();
  const SpanSource& getSource() const { return source; }
  // What is known of the whole picture: its rows' pieces (null with no picture, the colour
  // alone). Where no texel lets anything through and the vertex colour is opaque, the runs
  // replace the frame's pixels without looking at their alpha.
  void setPictureRows(const PictureRows* rows);
  // Edges of the current row, for a caller that walks rows itself: pixel x lies inside when
  // getEdgeRow(i) + (x - getLeft()) * getEdgeStepX(i) + getEdgeBias(i) >= 0 for each i, and a
  // row down adds getEdgeStepY(i).
  int getLeft() const { return x0; }
  int64_t getEdgeRow(int i) const { return row[i]; }
  int64_t getEdgeStepX(int i) const { return stepX[i]; }
  int64_t getEdgeStepY(int i) const { return stepY[i]; }
  int64_t getEdgeBias(int i) const { return bias[i]; }
  const TextureMapping& getMapping() const { return mapping; }

 private:
  // Everything but the run finding's divisions.
  bool setUpPlanes(const SDL_Surface* picture, bool nearest, const PixelRect& clip, const Vertex& a,
                   const Vertex& b, const Vertex& c);

  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  int y = 0;
  // Edge functions of the edges opposite each corner: value at (x0, y), steps per pixel along x
  // and y, and -1 for edges that do not own their pixels (not top-left).
  int64_t stepX[3] = {}, stepY[3] = {}, row[3] = {}, bias[3] = {};
  // Where each slanted edge cuts the row, kept exact from row to row without dividing: the
  // edge's value at x0 is quotient * |stepX| + remainder with 0 <= remainder < |stepX|.
  int64_t divisor[3] = {}, quotient[3] = {}, remainder[3] = {};
  int64_t quotientStep[3] = {}, remainderStep[3] = {};
  TextureMapping mapping;
  SpanSource source;
};

}  // namespace eng
