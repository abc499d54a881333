// Where each row of a picture is opaque, clear or see-through, worked out once for the picture:
// a row drawn one texel a pixel then copies its opaque stretches and skips its clear ones without
// reading their texels twice. Owned by the texture (see Texture::getRows), made on the thread
// that draws the scenes and only read after, by any drawing thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/internal/SpanDrawing.h"

struct SDL_Surface;

namespace eng {

class PictureRows {
 public:
  using Piece = SpanScratch::Piece;

  // From an RGBA32 surface; no surface makes a picture of no rows.
  explicit PictureRows(const SDL_Surface* picture);

  // No texel lets anything behind it show.
  bool isOpaque() const { return opaque; }
  // Row y's pieces, left to right, in texels: copied where opaque, else blended; the clear
  // stretches between them are left out.
  const Piece* rowBegin(int y) const { return pieces.data() + firstOfRow[static_cast<size_t>(y)]; }
  const Piece* rowEnd(int y) const {
    return pieces.data() + firstOfRow[static_cast<size_t>(y) + 1];
  }

 private:
  std::vector<Piece> pieces;
  std::vector<uint32_t> firstOfRow;  // one more than there are rows
  bool opaque = false;
};

}  // namespace eng
