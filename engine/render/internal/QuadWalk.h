// An unturned sprite's quad for the software rasterizer: the two triangles the Renderer sends
// for a rectangle whose edges run along the frame's rows and columns. Drawn as the triangle pair
// would be, to the bit (the same pixels, the same picture positions on every row), but without
// walking the triangles' edges: the covered pixels are a rectangle known at set-up, and each row
// asks one edge test which triangle's texture mapping its run takes. A plain value, made and
// used by one drawing thread; it points into the picture, which the caller keeps alive.
#pragma once

#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/internal/SpanDrawing.h"
#include "engine/render/internal/TriangleWalk.h"

namespace eng {

class QuadWalk {
 public:
  // Triangles (a, b, c) and (b, d, c) with d = b + c - a, in the frame and in the picture: a
  // quad as the Renderer sends it, one affine image of a rectangle.
  static bool isQuad(const Vertex* six);

  // False when the six vertices are not such a quad with its edges on the frame's rows and
  // columns (or when the triangle pair would not draw it as one run a row): the caller walks the
  // triangles then. True with no rows (getTop() > getBottom()) when it lies outside the clip.
  bool setUp(const SDL_Surface* picture, bool nearest, const PixelRect& clip, const Vertex* six);

  // As TriangleWalk::setPictureRows, for both halves.
  void setPictureRows(const PictureRows* rows) {
    halves[0].setPictureRows(rows);
    halves[1].setPictureRows(rows);
  }
  // What the run of every row reads from (both halves read alike).
  const SpanSource& getSource() const { return halves[0].getSource(); }
  int getTop() const { return top; }
  int getBottom() const { return bottom; }
  int64_t getFirst() const { return first; }
  int64_t getLast() const { return last; }
  // Moves on to a row at or below the current one.
  void skipTo(int y);
  // Where a row's run (getFirst() to getLast()) reads: from which picture and how, and the
  // picture position of its first pixel in 16.16 texels.
  struct RowStart {
    const SpanSource* source;
    int64_t fu, fv;
  };
  // The next `count` rows from the current one on, walked past. Rows are taken a batch at a
  // time so that their sums run ahead of the drawing that waits for them.
  void walkRows(int count, RowStart* starts);

 private:
  TriangleWalk halves[2];  // as set up; the rows are walked here
  TextureMapping mappings[2];
  // The first half's edge functions at the run's first pixel on the current row (biased: the
  // pixel is inside when all three are >= 0), and their steps a row down.
  int64_t edges[3] = {}, edgeSteps[3] = {};
  // Where each half's run starts reading along the row, while that stays the same on every row.
  int64_t steadyFu[2] = {};
  bool steady[2] = {};
  int64_t first = 0, last = -1;
  int top = 0, bottom = -1;
  int row = 0;  // the row walked to
};

}  // namespace eng
