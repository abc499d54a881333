#include "engine/render/internal/PictureRows.h"

#include <SDL.h>

#include <cstring>

namespace eng {

PictureRows::PictureRows(const SDL_Surface* picture) {
  firstOfRow.push_back(0);
  if (!picture) return;
  opaque = true;
  std::vector<uint32_t> texels(static_cast<size_t>(picture->w));
  Piece found[SpanScratch::MAX_PIECES];
  for (int y = 0; y < picture->h; ++y) {
    // RGBA32 bytes read as a little-endian word keep the alpha in the top byte, where the
    // piece finder looks for it.
    std::memcpy(texels.data(), static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch,
                texels.size() * 4);
    opaque = opaque && allOpaque(texels.data(), picture->w);
    const int count = findPieces(texels.data(), picture->w, found, SpanScratch::MAX_PIECES);
    pieces.insert(pieces.end(), found, found + count);
    firstOfRow.push_back(static_cast<uint32_t>(pieces.size()));
  }
}

}  // namespace eng
