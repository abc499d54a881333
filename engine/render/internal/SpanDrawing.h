// The inner loop of the software rasterizer: one run of pixels on one row of the frame, read from
// a picture (nearest or bilinear, tinted or not) or of one colour, and blended over the frame as
// SDL's alpha blending rounds. A run is read into a small buffer first and blended second, so
// that the blending loop has no branch and no division and the compiler makes vector code of it.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace eng {

class PictureRows;

// What a run of pixels reads: the picture (RGBA32 bytes; null pixels draw the colour alone), its
// step per pixel in 16.16 texels, the vertex colour and the sampling.
struct SpanSource {
  const uint8_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  int64_t du = 0, dv = 0;
  Color4B color;
  bool nearest = true;
  // Every sample is opaque (an opaque picture under an opaque colour, or an opaque colour alone):
  // runs are copied whole, their alpha never looked at.
  bool opaque = false;
  // The picture's pieces, row by row (null without a picture).
  const PictureRows* rows = nullptr;
};

// Whether two sources read alike: the same picture, tint and sampling (steps aside).
inline bool sameSampling(const SpanSource& a, const SpanSource& b) {
  return a.pixels == b.pixels && a.color == b.color && a.nearest == b.nearest;
}

// What a drawing thread read lately, ready to use again. A picture drawn unturned reads the same
// texels on many rows: magnified, the same picture row for several rows in a row (four, for pixel
// art at scale 4); scaled smoothly, each picture row for two rows, blended with the row above
// and the row below. A run that would read what is kept here takes it instead. One per drawing
// thread and frame: the pictures it points into stay alive that long.
struct SpanScratch {
  static constexpr int CAPACITY = 1024;  // longer runs are read piece by piece, keeping nothing
  // Samples of one picture row: nearest ones in frame order, tinted by `color`, or the
  // horizontal half of bilinear ones in picture order.
  // A stretch of a kept row that is not clear: copied where every sample is opaque, else blended.
  // Clear stretches are left out: blending them would leave the frame as it is.
  struct Piece {
    int from, count;
    bool opaque;
  };
  static constexpr int MAX_PIECES = 32;  // past that, the rest of a row is blended in one piece
  // A kept row of at most SAMPLES samples and PIECES pieces: the picture row it read, from
  // where, with what step and tint, and (where the oldest of a few gives way) when it was last
  // used.
  template <int SAMPLES, int PIECES>
  struct KeptRow {
    const uint8_t* row = nullptr;
    int64_t fu = 0, du = 0;
    int count = 0;
    Color4B color;
    int pieceCount = 0;
    uint64_t lastUse = 0;
    Piece pieces[PIECES];
    uint32_t texels[SAMPLES];
  };
  using Row = KeptRow<CAPACITY, MAX_PIECES>;
  Row nearestRows[2];  // the two triangles of a quad read alternately
  // Short nearest rows (a bullet's, most sprites'), kept for every sprite the thread draws, so
  // that sprites of one picture share them: wherever a sprite stands within a pixel, its rows
  // read the same texels as those of a sprite of the same picture and scale standing a little
  // to the left or right, more often than not. Found by a hash of what they read; a newcomer
  // takes its slot.
  static constexpr int SHORT = 64, SHORT_ROWS = 64, SHORT_PIECES = 12;
  using ShortRow = KeptRow<SHORT, SHORT_PIECES>;
  ShortRow shortRows[SHORT_ROWS];
  // The last short run's start and the first position that reads as it does.
  struct Reading {
    int64_t fu = -1, du = 0;
    int count = 0;
    int64_t first = 0;
  };
  Reading lastReading;
  Row linearRows[3];  // the rows above and below, and the next one
  // Where each pixel of a bilinear run reads: the two texel columns and the weight of the second.
  int64_t columnsFu = 0, columnsDu = 0;
  int columnsCount = 0, columnsWidth = 0;
  int32_t column0[CAPACITY], column1[CAPACITY];
  uint32_t columnWeight[CAPACITY];
  uint32_t blended[CAPACITY];
  uint64_t uses = 0;
  // The frame it was last emptied for (its owner's count).
  uint64_t frame = 0;

  // Drops everything kept: for a new frame, whose pictures may not be last frame's.
  void forget();
};

// Splits a row of samples (alpha in the top byte) into the pieces to copy and to blend, at most
// maxPieces, leaving clear stretches out; returns how many.
int findPieces(const uint32_t* samples, int count, SpanScratch::Piece* pieces, int maxPieces);

// Whether every one of `count` samples (alpha in the top byte) is opaque.
bool allOpaque(const uint32_t* samples, int count);

// Sets `count` pixels of a row to one pixel value (clearing the frame).
void fillPixels(uint32_t* out, int count, uint32_t pixel);

// Draws pixels first..last of the row `out` (ARGB8888), the texture position at `first` being
// (fu, fv) in 16.16 texels.
void drawSpan(const SpanSource& source, SpanScratch& scratch, uint32_t* out, int64_t first,
              int64_t last, int64_t fu, int64_t fv);

}  // namespace eng
