// One triangle of the software rasterizer set up for drawing row by row: which pixels of each
// row it covers and where in its picture the first of them reads. Exact: vertices snap to 1/256
// pixel, a pixel is covered when its centre lies inside (on a shared edge, by one triangle only),
// and the covered run of each row is found with integers alone. A plain value, made and used by
// one drawing thread; it points into the picture, which the caller keeps alive.
#pragma once

#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/internal/SpanDrawing.h"

namespace eng {

class TriangleWalk {
 public:
  // False when nothing of the triangle lies inside the clip (or it has no area, or a corner is
  // far away or not a number). The texture may be null (vertex colour alone).
  bool setUp(const Texture* texture, bool nearest, const PixelRect& clip, const Vertex& a,
             const Vertex& b, const Vertex& c);

  int getTop() const { return y0; }
  int getBottom() const { return y1; }
  // Moves on to a row below the current one, with the same sums as walking there row by row.
  void skipTo(int y);
  // The run covered on the current row and its picture position; false when it is empty.
  bool span(int64_t& first, int64_t& last, int64_t& fu, int64_t& fv) const;
  void nextRow();
  const SpanSource& getSource() const { return source; }

 private:
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  int y = 0;
  // Edge functions of the edges opposite each corner: value at (x0, y), steps per pixel along x
  // and y, and -1 for edges that do not own their pixels (not top-left).
  int64_t stepX[3] = {}, stepY[3] = {}, row[3] = {}, bias[3] = {};
  // Where each slanted edge cuts the row, kept exact from row to row without dividing: the
  // edge's value at x0 is quotient * |stepX| + remainder with 0 <= remainder < |stepX|.
  int64_t divisor[3] = {}, quotient[3] = {}, remainder[3] = {};
  int64_t quotientStep[3] = {}, remainderStep[3] = {};
  // Texture coordinates, affine in the pixel position: at (x0, y) and per pixel.
  double dudx = 0, dudy = 0, u0 = 0, dvdx = 0, dvdy = 0, v0 = 0;
  int texW = 0, texH = 0;
  SpanSource source;
};

}  // namespace eng
