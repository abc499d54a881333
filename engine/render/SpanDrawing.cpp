#include "engine/render/internal/SpanDrawing.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/render/internal/PictureRows.h"

namespace eng {

namespace {

static_assert(std::endian::native == std::endian::little,
              "texels are read as little-endian words of RGBA32 bytes");

// Pixels read and blended per pass; small enough to stay in the first-level cache.
constexpr int CHUNK = 128;
constexpr int64_t ONE_TEXEL = 65536;

uint32_t loadTexel(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

// An RGBA32 texel (bytes r, g, b, a) as the frame's ARGB8888 word.
inline uint32_t toFrameOrder(uint32_t texel) {
  return (texel & 0xFF00FF00u) | ((texel & 0xFFu) << 16) | ((texel >> 16) & 0xFFu);
}

// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
inline uint32_t divide255(uint32_t x) {
  return (x + (x >> 8) + 1) >> 8;
}

// Source over destination with straight alpha, as SDL_BLENDMODE_BLEND rounds:
//   colour = (src * a + dst * (255 - a) + 127) / 255,  alpha = a + (dst_a * (255 - a) + 127) / 255.
// Two channels share a word (bits 0-7 and 16-23), so four channels take two multiplies. Writing
// the alpha as 255 * a / 255 + ... lets it go through the same formula as the colours. A clear
// source (a = 0) leaves the pixel as it is and an opaque one replaces it, with no branch.
inline uint32_t blendOver(uint32_t dst, uint32_t src) {
  const uint32_t a = src >> 24;
  const uint32_t inv = 255 - a;
  uint32_t redBlue = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * inv + 0x007F007Fu;
  uint32_t alphaGreen =
      (((src >> 8) & 0xFFu) | 0x00FF0000u) * a + ((dst >> 8) & 0x00FF00FFu) * inv + 0x007F007Fu;
  // Both halves divided by 255 at once: (x + (x >> 8) + 1) >> 8 is x / 255 for x < 65281.
  redBlue = ((redBlue + ((redBlue >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
  alphaGreen = ((alphaGreen + ((alphaGreen >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu;
  return redBlue | (alphaGreen << 8);
}

// Where the processor has AVX2 the loops take eight pixels at a time (with a multiply of eight
// words at once); elsewhere the baseline vector code takes four.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HV_VECTOR_CLONES
#endif

HV_VECTOR_CLONES
void blendRow(uint32_t* __restrict out, const uint32_t* __restrict source, int count) {
  for (int k = 0; k < count; ++k) out[k] = blendOver(out[k], source[k]);
}

HV_VECTOR_CLONES
void blendColour(uint32_t* __restrict out, uint32_t colour, int64_t count) {
  for (int64_t k = 0; k < count; ++k) out[k] = blendOver(out[k], colour);
}

// Each channel times the vertex colour's, / 255 rounded down.
HV_VECTOR_CLONES
void tintRow(uint32_t* __restrict pixels, int count, const Color4B& c) {
  const uint32_t ca = c.a, cr = c.r, cg = c.g, cb = c.b;
  for (int k = 0; k < count; ++k) {
    const uint32_t p = pixels[k];
    pixels[k] = (divide255((p >> 24) * ca) << 24) | (divide255(((p >> 16) & 0xFFu) * cr) << 16) |
                (divide255(((p >> 8) & 0xFFu) * cg) << 8) | divide255((p & 0xFFu) * cb);
  }
}

// fu + steps * du, wrapping as the per-pixel additions would.
int64_t advance(int64_t fu, int64_t du, int steps) {
  return static_cast<int64_t>(static_cast<uint64_t>(fu) +
                              static_cast<uint64_t>(du) * static_cast<uint64_t>(steps));
}

int clampTexel(int64_t position, int size) {
  return std::clamp(static_cast<int>(position >> 16), 0, size - 1);
}

// Nearest samples, tinted by the vertex colour: a magnified row tints each texel once, before it
// is repeated, which comes to the same words as tinting every pixel.
void fetchNearest(uint32_t* __restrict to, int count, const SpanSource& s, int64_t fu, int64_t fv) {
  const bool tinted = !(s.color == Color4B::WHITE);
  if (s.dv != 0) {  // a turned picture: every pixel may read another row
    for (int k = 0; k < count; ++k, fu += s.du, fv += s.dv) {
      const uint8_t* row = s.pixels + clampTexel(fv, s.height) * s.pitch;
      to[k] = toFrameOrder(loadTexel(row + clampTexel(fu, s.width) * 4));
    }
    if (tinted) tintRow(to, count, s.color);
    return;
  }
  const uint8_t* row = s.pixels + clampTexel(fv, s.height) * s.pitch;
  const int64_t firstTexel = fu >> 16;
  const int64_t lastTexel = advance(fu, s.du, count - 1) >> 16;
  const bool inside =
      std::min(firstTexel, lastTexel) >= 0 && std::max(firstTexel, lastTexel) < s.width;
  if (inside && s.du == ONE_TEXEL) {  // a picture at its own size: one texel after the other
    const uint8_t* texels = row + firstTexel * 4;
    for (int k = 0; k < count; ++k) to[k] = toFrameOrder(loadTexel(texels + k * 4));
  } else if (inside && (s.du < ONE_TEXEL && s.du > -ONE_TEXEL)) {
    // Magnified: each texel turned into the frame's order once, then taken by its pixels.
    const int64_t low = std::min(firstTexel, lastTexel), high = std::max(firstTexel, lastTexel);
    uint32_t texels[SpanScratch::CAPACITY + 1];
    for (int64_t t = low; t <= high; ++t) texels[t - low] = toFrameOrder(loadTexel(row + t * 4));
    if (tinted) tintRow(texels, static_cast<int>(high - low + 1), s.color);
    const int64_t start = fu - (low << 16);
    for (int k = 0; k < count; ++k) to[k] = texels[advance(start, s.du, k) >> 16];
    return;
  } else if (inside) {
    for (int k = 0; k < count; ++k, fu += s.du)
      to[k] = toFrameOrder(loadTexel(row + (fu >> 16) * 4));
  } else {
    for (int k = 0; k < count; ++k, fu += s.du)
      to[k] = toFrameOrder(loadTexel(row + clampTexel(fu, s.width) * 4));
  }
  if (tinted) tintRow(to, count, s.color);
}

// Two channels at a time: bytes 0 and 2, then bytes 1 and 3.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t t) {
  const uint32_t lo = ((a & 0x00FF00FFu) * (256 - t) + (b & 0x00FF00FFu) * t) >> 8;
  const uint32_t hi = (((a >> 8) & 0x00FF00FFu) * (256 - t) + ((b >> 8) & 0x00FF00FFu) * t) >> 8;
  return (lo & 0x00FF00FFu) | ((hi & 0x00FF00FFu) << 8);
}

// Bilinear samples at (fu, fv), texel centres at .5, edges clamped.
void fetchLinear(uint32_t* __restrict to, int count, const SpanSource& s, int64_t fu, int64_t fv) {
  for (int k = 0; k < count; ++k, fu += s.du, fv += s.dv) {
    const int64_t fx = fu - 32768, fy = fv - 32768;
    int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
    const auto wx = static_cast<uint32_t>((fx >> 8) & 255);
    const auto wy = static_cast<uint32_t>((fy >> 8) & 255);
    const int x1 = std::clamp(x0 + 1, 0, s.width - 1), y1 = std::clamp(y0 + 1, 0, s.height - 1);
    x0 = std::clamp(x0, 0, s.width - 1);
    y0 = std::clamp(y0, 0, s.height - 1);
    const uint8_t* top = s.pixels + y0 * s.pitch;
    const uint8_t* bottom = s.pixels + y1 * s.pitch;
    const uint32_t upper = lerp(loadTexel(top + x0 * 4), loadTexel(top + x1 * 4), wx);
    const uint32_t lower = lerp(loadTexel(bottom + x0 * 4), loadTexel(bottom + x1 * 4), wx);
    to[k] = toFrameOrder(lerp(upper, lower, wy));
  }
}

// A bilinear run that steps whole texels along a row and starts on a texel centre gives every
// neighbour a weight of 0: it reads exactly what the nearest sample reads.
bool landsOnTexelCentres(const SpanSource& s, int64_t fu, int64_t fv) {
  return (s.du == ONE_TEXEL || s.du == -ONE_TEXEL) && s.dv == 0 && ((fu - 32768) & 0xFF00) == 0 &&
         ((fv - 32768) & 0xFF00) == 0;
}

// Stretches shorter than these are blended with their neighbours: a piece costs a call.
constexpr int MIN_COPY = 8, MIN_SKIP = 8;

// The end of the stretch from `from` on whose samples all have the given alpha, or all a
// translucent one (alpha 1..254); clear and opaque stretches four samples at a time.
int stretchEnd(const uint32_t* samples, int from, int count, uint32_t alpha) {
  int end = from + 1;
  if (alpha == 0 || alpha == 255) {
    const uint64_t same = alpha * 0x0100000001000000ull;
    for (uint64_t a, b; end + 3 < count; end += 4) {
      std::memcpy(&a, samples + end, 8);
      std::memcpy(&b, samples + end + 2, 8);
      if ((((a ^ same) | (b ^ same)) & 0xFF000000FF000000ull) != 0) break;
    }
    while (end < count && samples[end] >> 24 == alpha) ++end;
  } else {
    while (end < count && samples[end] >> 24 != 0 && samples[end] >> 24 != 255) ++end;
  }
  return end;
}

}  // namespace

int findPieces(const uint32_t* samples, int count, SpanScratch::Piece* pieces, int maxPieces) {
  int n = 0;
  int blendFrom = -1;  // start of the blended piece being gathered
  auto closeBlend = [&](int end) {
    if (blendFrom >= 0 && end > blendFrom) pieces[n++] = {blendFrom, end - blendFrom, false};
    blendFrom = -1;
  };
  int k = 0;
  while (k < count) {
    if (n > maxPieces - 3) {  // room left for the last two pieces only
      if (blendFrom < 0) blendFrom = k;
      break;
    }
    const uint32_t alpha = samples[k] >> 24;
    const int end = stretchEnd(samples, k, count, alpha);
    const int length = end - k;
    if (alpha == 0 && (length >= MIN_SKIP || k == 0 || end == count)) {
      closeBlend(k);
    } else if (alpha == 255 && length >= MIN_COPY) {
      closeBlend(k);
      pieces[n++] = {k, length, true};
    } else if (blendFrom < 0) {
      blendFrom = k;
    }
    k = end;
  }
  closeBlend(count);
  return n;
}

namespace {

// A row whose samples are all opaque: one piece, copied.
int wholeRun(SpanScratch::Piece* pieces, int count) {
  pieces[0] = {0, count, true};
  return 1;
}

// An opaque source replaces the pixels: the blend would give the same words.
void blendOrCopy(uint32_t* out, const uint32_t* source, int count, bool opaque) {
  if (opaque) {
    std::memcpy(out, source, static_cast<size_t>(count) * 4);
  } else {
    blendRow(out, source, count);
  }
}

// The kept row that holds these samples, or the one used longest ago, emptied for them.
SpanScratch::Row& keptRow(SpanScratch::Row* rows, int count, SpanScratch& scratch,
                          const uint8_t* row, int64_t fu, int64_t du, int samples,
                          const Color4B& color, bool& found) {
  SpanScratch::Row* oldest = &rows[0];
  for (int i = 0; i < count; ++i) {
    SpanScratch::Row& r = rows[i];
    if (r.row == row && r.fu == fu && r.du == du && samples <= r.count && r.color == color) {
      r.lastUse = ++scratch.uses;
      found = true;
      return r;
    }
    if (r.lastUse < oldest->lastUse) oldest = &r;
  }
  oldest->row = row;
  oldest->fu = fu;
  oldest->du = du;
  oldest->count = samples;
  oldest->color = color;
  oldest->lastUse = ++scratch.uses;
  found = false;
  return *oldest;
}

void findColumns(SpanScratch& scratch, const SpanSource& s, int64_t fu, int count) {
  if (scratch.columnsFu == fu && scratch.columnsDu == s.du && count <= scratch.columnsCount &&
      scratch.columnsWidth == s.width)
    return;
  for (int k = 0; k < count; ++k) {
    const int64_t fx = advance(fu, s.du, k) - 32768;
    const int x0 = static_cast<int>(fx >> 16);
    scratch.column0[k] = std::clamp(x0, 0, s.width - 1);
    scratch.column1[k] = std::clamp(x0 + 1, 0, s.width - 1);
    scratch.columnWeight[k] = static_cast<uint32_t>((fx >> 8) & 255);
  }
  scratch.columnsFu = fu;
  scratch.columnsDu = s.du;
  scratch.columnsCount = count;
  scratch.columnsWidth = s.width;
}

HV_VECTOR_CLONES
void lerpColumns(uint32_t* __restrict to, const uint8_t* row, const int32_t* __restrict column0,
                 const int32_t* __restrict column1, const uint32_t* __restrict weight, int count) {
  for (int k = 0; k < count; ++k)
    to[k] = lerp(loadTexel(row + column0[k] * 4), loadTexel(row + column1[k] * 4), weight[k]);
}

HV_VECTOR_CLONES
void lerpRows(uint32_t* __restrict to, const uint32_t* __restrict upper,
              const uint32_t* __restrict lower, uint32_t weight, int count) {
  for (int k = 0; k < count; ++k) to[k] = toFrameOrder(lerp(upper[k], lower[k], weight));
}

// The smallest picture position that reads the same texels as fu along a run: with a step of a
// whole power of two (in 16.16 texels), the bits below the step never carry into the texel.
int64_t samePositionClass(int64_t fu, int64_t du) {
  const uint64_t step = static_cast<uint64_t>(du < 0 ? -du : du);
  if (step == 0 || step > static_cast<uint64_t>(ONE_TEXEL) || (step & (step - 1)) != 0) return fu;
  return fu & ~static_cast<int64_t>(step - 1);
}

void drawPieces(uint32_t* out, const uint32_t* samples, const SpanScratch::Piece* pieces,
                int pieceCount, int count) {
  // Kept samples may reach past this run: the pieces are cut at its end.
  for (int i = 0; i < pieceCount && pieces[i].from < count; ++i) {
    const SpanScratch::Piece& piece = pieces[i];
    blendOrCopy(out + piece.from, samples + piece.from, std::min(piece.count, count - piece.from),
                piece.opaque);
  }
}

// The smallest picture position from which a run of `count` pixels reads the same texels as from
// fu: lower by as much as the least part of a texel any pixel of the run stands past its texel's
// start, no texel boundary is crossed. A short row's worth of work, against reading the row.
HV_VECTOR_CLONES
int64_t firstOfSameReading(int64_t fu, int64_t du, int count) {
  uint32_t least = 0xFFFF;
  for (int k = 0; k < count; ++k)
    least = std::min(least, static_cast<uint32_t>(advance(fu, du, k)) & 0xFFFFu);
  return fu - least;
}

// A short nearest run through the kept short rows.
void drawShortSpan(const SpanSource& s, SpanScratch& scratch, uint32_t* out, int count,
                   const uint8_t* row, int64_t fu, int64_t fv) {
  // A sprite's rows mostly start where the row above started: its answer is kept.
  SpanScratch::Reading& last = scratch.lastReading;
  if (last.fu != fu || last.du != s.du || last.count != count) {
    last.fu = fu;
    last.du = s.du;
    last.count = count;
    last.first = samePositionClass(fu, s.du);
    if (last.first == fu) last.first = firstOfSameReading(fu, s.du, count);
  }
  const int64_t position = last.first;
  const uint64_t hash = (reinterpret_cast<uintptr_t>(row) >> 2) * 0x9E3779B97F4A7C15ull ^
                        static_cast<uint64_t>(position >> 12) * 0xC2B2AE3D27D4EB4Full ^
                        static_cast<uint64_t>(count);
  SpanScratch::ShortRow& kept = scratch.shortRows[(hash >> 40) % SpanScratch::SHORT_ROWS];
  if (kept.row != row || kept.fu != position || kept.du != s.du || kept.count != count ||
      !(kept.color == s.color)) {
    fetchNearest(kept.texels, count, s, fu, fv);
    kept.pieceCount = s.opaque
                          ? wholeRun(kept.pieces, count)
                          : findPieces(kept.texels, count, kept.pieces, SpanScratch::SHORT_PIECES);
    kept.row = row;
    kept.fu = position;
    kept.du = s.du;
    kept.count = count;
    kept.color = s.color;
  }
  drawPieces(out, kept.texels, kept.pieces, kept.pieceCount, count);
}

HV_VECTOR_CLONES
void copyTexels(uint32_t* __restrict out, const uint8_t* __restrict texels, int64_t count) {
  for (int64_t k = 0; k < count; ++k) out[k] = toFrameOrder(loadTexel(texels + k * 4));
}

HV_VECTOR_CLONES
void blendTexels(uint32_t* __restrict out, const uint8_t* __restrict texels, int64_t count) {
  for (int64_t k = 0; k < count; ++k)
    out[k] = blendOver(out[k], toFrameOrder(loadTexel(texels + k * 4)));
}

// A picture row at its own size, straight from the picture: the row's pieces, found once for the
// picture, cut to the run, each texel turned into the frame's order as it is copied or blended.
void drawOwnSize(const SpanSource& s, uint32_t* out, int64_t count, int64_t firstTexel, int y) {
  const uint8_t* row = s.pixels + y * s.pitch;
  const int64_t end = firstTexel + count;
  for (const SpanScratch::Piece* p = s.rows->rowBegin(y); p != s.rows->rowEnd(y); ++p) {
    if (p->from >= end) break;
    const int64_t from = std::max<int64_t>(p->from, firstTexel);
    const int64_t to = std::min<int64_t>(p->from + p->count, end);
    if (from >= to) continue;
    if (p->opaque) {
      copyTexels(out + (from - firstTexel), row + from * 4, to - from);
    } else {
      blendTexels(out + (from - firstTexel), row + from * 4, to - from);
    }
  }
}

// An unturned run of `count` pixels, nearest or bilinear, through what the scratch keeps.
void drawKeptSpan(const SpanSource& s, SpanScratch& scratch, uint32_t* out, int count, bool nearest,
                  int64_t fu, int64_t fv) {
  bool found = false;
  if (nearest) {
    const uint8_t* row = s.pixels + clampTexel(fv, s.height) * s.pitch;
    if (count <= SpanScratch::SHORT) {
      drawShortSpan(s, scratch, out, count, row, fu, fv);
      return;
    }
    SpanScratch::Row& kept = keptRow(scratch.nearestRows, 2, scratch, row,
                                     samePositionClass(fu, s.du), s.du, count, s.color, found);
    if (!found) {
      fetchNearest(kept.texels, count, s, fu, fv);
      kept.pieceCount = s.opaque
                            ? wholeRun(kept.pieces, count)
                            : findPieces(kept.texels, count, kept.pieces, SpanScratch::MAX_PIECES);
    }
    drawPieces(out, kept.texels, kept.pieces, kept.pieceCount, count);
    return;
  }
  // Bilinear: each of the two picture rows blended horizontally (kept), then the two blended
  // vertically, in the order a single sample takes.
  findColumns(scratch, s, fu, count);
  const int64_t fy = fv - 32768;
  const int y0 = static_cast<int>(fy >> 16);
  const auto weight = static_cast<uint32_t>((fy >> 8) & 255);
  const uint8_t* rows[2] = {s.pixels + std::clamp(y0, 0, s.height - 1) * s.pitch,
                            s.pixels + std::clamp(y0 + 1, 0, s.height - 1) * s.pitch};
  const uint32_t* halves[2];
  for (int i = 0; i < 2; ++i) {
    SpanScratch::Row& kept =
        keptRow(scratch.linearRows, 3, scratch, rows[i], fu, s.du, count, Color4B::WHITE, found);
    if (!found) {
      lerpColumns(kept.texels, rows[i], scratch.column0, scratch.column1, scratch.columnWeight,
                  count);
    }
    halves[i] = kept.texels;
  }
  lerpRows(scratch.blended, halves[0], halves[1], weight, count);
  if (!(s.color == Color4B::WHITE)) tintRow(scratch.blended, count, s.color);
  blendOrCopy(out, scratch.blended, count, s.opaque || allOpaque(scratch.blended, count));
}

}  // namespace

HV_VECTOR_CLONES
void fillPixels(uint32_t* __restrict out, int count, uint32_t pixel) {
  for (int k = 0; k < count; ++k) out[k] = pixel;
}

bool allOpaque(const uint32_t* samples, int count) {
  uint32_t alpha = 0xFF000000u;
  for (int k = 0; k < count; ++k) alpha &= samples[k];
  return alpha == 0xFF000000u;
}

void SpanScratch::forget() {
  for (Row& r : nearestRows) r.row = nullptr;
  for (Row& r : linearRows) r.row = nullptr;
  for (ShortRow& r : shortRows) r.row = nullptr;
  columnsCount = 0;
  columnsWidth = 0;
}

void drawSpan(const SpanSource& s, SpanScratch& scratch, uint32_t* out, int64_t first, int64_t last,
              int64_t fu, int64_t fv) {
  if (first > last) return;
  if (!s.pixels) {
    const Color4B& c = s.color;
    const uint32_t colour = (static_cast<uint32_t>(c.a) << 24) |
                            (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
                            static_cast<uint32_t>(c.b);
    if (s.opaque) {  // the blend would give the colour itself
      fillPixels(out + first, static_cast<int>(last - first + 1), colour);
    } else {
      blendColour(out + first, colour, last - first + 1);
    }
    return;
  }
  const bool tinted = !(s.color == Color4B::WHITE);
  const bool nearest = s.nearest || landsOnTexelCentres(s, fu, fv);
  const int64_t length = last - first + 1;
  if (s.rows && nearest && s.du == ONE_TEXEL && s.dv == 0 && !tinted) {
    const int64_t firstTexel = fu >> 16;
    if (firstTexel >= 0 && firstTexel + length <= s.width) {
      drawOwnSize(s, out + first, length, firstTexel, clampTexel(fv, s.height));
      return;
    }
  }
  if (s.dv == 0 && length <= SpanScratch::CAPACITY) {
    drawKeptSpan(s, scratch, out + first, static_cast<int>(length), nearest, fu, fv);
    return;
  }
  uint32_t buffer[CHUNK];
  for (int64_t x = first; x <= last;) {
    const int count = static_cast<int>(std::min<int64_t>(CHUNK, last - x + 1));
    if (nearest) {
      fetchNearest(buffer, count, s, fu, fv);
    } else {
      fetchLinear(buffer, count, s, fu, fv);
      if (tinted) tintRow(buffer, count, s.color);
    }
    blendOrCopy(out + x, buffer, count, s.opaque || allOpaque(buffer, count));
    fu = advance(fu, s.du, count);
    fv = advance(fv, s.dv, count);
    x += count;
  }
}

}  // namespace eng
