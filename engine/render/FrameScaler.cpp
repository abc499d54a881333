#include "engine/render/internal/FrameScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/internal/BandWorkers.h"

namespace eng {

namespace {

constexpr int ROWS_PER_BAND = 32;

// Two of the four 8-bit channels at once (the even or odd bytes), each scaled by a weight of at
// most 256.
inline uint32_t lerpPair(uint32_t a, uint32_t b, uint32_t weight) {
  return ((a * (256 - weight) + b * weight) >> 8) & 0x00FF00FFu;
}

// out = a + (b - a) * weight / 256, byte by byte. 16-bit lanes hold a byte times a weight of at
// most 256, and nothing aliases: the loop vectorises.
void blendRows(const uint8_t* __restrict a, const uint8_t* __restrict b, uint8_t* __restrict out,
               int count, uint32_t weight) {
  const auto keep = static_cast<uint16_t>(256 - weight);
  const auto take = static_cast<uint16_t>(weight);
  for (int i = 0; i < count; ++i) {
    const auto sum = static_cast<uint16_t>(static_cast<uint16_t>(a[i] * keep) +
                                           static_cast<uint16_t>(b[i] * take));
    out[i] = static_cast<uint8_t>(sum >> 8);
  }
}

inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t even = lerpPair(a & 0x00FF00FFu, b & 0x00FF00FFu, weight);
  const uint32_t odd = lerpPair((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu, weight);
  return even | (odd << 8);
}

}  // namespace

// One output row from one (blended) source row. Nothing written aliases the taps or the source,
// so they stay in registers.
void FrameScaler::sampleRow(const uint32_t* __restrict line, const Tap* __restrict taps,
                            uint32_t* __restrict out, int count, uint32_t alpha) {
  for (int i = 0; i < count; ++i) {
    const Tap u = taps[i];
    const uint32_t a = line[u.index];
    out[i] = lerpPixel(a, line[u.index + 1], u.weight) | alpha;
  }
}

bool FrameScaler::canScale(const SDL_Surface* from, const SDL_Surface* to) {
  if (!from || !to || from->format->BytesPerPixel != 4 || to->format->BytesPerPixel != 4)
    return false;
  if (from->w < 2 || from->h < 2) return false;  // a pair of pixels each way to blend
  const SDL_PixelFormat* a = from->format;
  const SDL_PixelFormat* b = to->format;
  return a->Rmask == b->Rmask && a->Gmask == b->Gmask && a->Bmask == b->Bmask;
}

void FrameScaler::taps(int from, int to, std::vector<Tap>& out) {
  out.resize(static_cast<size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(from - 1));
    // The right neighbour always exists: the last source pixel is the right one of the last
    // pair, taken whole.
    const int left = std::min(static_cast<int>(centre), from - 2);
    const auto weight = static_cast<uint32_t>(std::lround((centre - left) * 256));
    out[static_cast<size_t>(i)] = Tap{left, std::min(weight, 256u)};
  }
}

void FrameScaler::scale(const SDL_Surface* from, SDL_Surface* to, int x, int y, int w, int h,
                        BandWorkers* workers) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + w, to->w), bottom = std::min(y + h, to->h);
  if (w < 1 || h < 1 || right <= left || bottom <= top || !canScale(from, to)) return;
  taps(from->w, w, columns);
  taps(from->h, h, rows);
  const uint32_t alpha = to->format->Amask ? to->format->Amask : 0xFF000000u;
  const int sourceW = from->w;
  const Tap* taps = columns.data() + (left - x);
  auto band = [&](int index) {
    const int first = top + index * ROWS_PER_BAND;
    const int last = std::min(bottom, first + ROWS_PER_BAND);
    // One source row blended between its two neighbours, then sampled along the row: two cheap
    // passes instead of four fetches a pixel.
    thread_local std::vector<uint8_t> blended;
    blended.resize(static_cast<size_t>(sourceW) * 4);
    for (int row = first; row < last; ++row) {
      const Tap& v = rows[static_cast<size_t>(row - y)];
      const auto* upper = static_cast<const uint8_t*>(from->pixels) + v.index * from->pitch;
      const uint32_t* line = reinterpret_cast<const uint32_t*>(upper);
      if (v.weight != 0) {
        uint8_t* mixed = blended.data();
        blendRows(upper, upper + from->pitch, mixed, sourceW * 4, v.weight);
        line = reinterpret_cast<const uint32_t*>(mixed);
      }
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + row * to->pitch);
      sampleRow(line, taps, out + left, right - left, alpha);
    }
  };
  const int bands = (bottom - top + ROWS_PER_BAND - 1) / ROWS_PER_BAND;
  if (workers) {
    workers->run(bands, band);
  } else {
    for (int i = 0; i < bands; ++i) band(i);
  }
}

}  // namespace eng
