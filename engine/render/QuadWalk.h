// An unturned sprite's quad for the software rasterizer: the two triangles the Renderer sends
// for a rectangle whose edges run along the frame's rows and columns. Drawn as the triangle pair
// would be, to the bit (the same pixels, the same picture positions on every row), but without
// walking the triangles' edges: the covered pixels are a rectangle known at set-up, and each row
// asks one edge test which triangle's texture mapping its run takes. A plain value, made and
// used by one drawing thread; it points into the picture, which the caller keeps alive.
#pragma once

#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/SpanDrawing.h"
#include "engine/render/TriangleWalk.h"

namespace eng {

class QuadWalk {
 public:
  // Triangles (a, b, c) and (b, d, c) with d = b + c - a, in the frame and in the picture: a
  // quad as the Renderer sends it, one affine image of a rectangle.
  static bool isQuad(const Vertex* six);

  // False when the six vertices are not such a quad with its edges on the frame's rows and
  // columns (or when the triangle pair would not draw it as one run a row): the caller walks the
  // triangles then. True with no rows (getTop() > getBottom()) when it lies outside the clip.
  bool setUp(const Texture* texture, bool nearest, const PixelRect& clip, const Vertex* six);

  int getTop() const { return top; }
  int getBottom() const { return bottom; }
  int64_t getFirst() const { return first; }
  int64_t getLast() const { return last; }
  // Moves on to a row at or below the current one.
  void skipTo(int y);
  // What the current row's run reads, and where its first pixel reads.
  const SpanSource& position(int64_t& fu, int64_t& fv) const;
  void nextRow();

 private:
  TriangleWalk halves[2];
  int64_t first = 0, last = -1;
  int top = 0, bottom = -1;
};

}  // namespace eng
