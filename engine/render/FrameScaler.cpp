#include "engine/render/internal/FrameScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/internal/BandWorkers.h"

namespace eng {

namespace {

constexpr int ROWS_PER_BAND = 32;

// How an eight-pixel block fetches its sources: from one register's width of the row (both
// pixels of every output among eight consecutive ones), from two registers' width, or gathered
// (the outputs are spread wider than that: a frame shrunk to less than about half).
enum Fetch : int32_t { ONE_WINDOW, TWO_WINDOWS, GATHERED };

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

bool vectorSampling = true;

#if defined(__x86_64__)
// blendRows 32 bytes at a time: the same 16-bit products and sums, so the same bytes.
__attribute__((target("avx2"))) void blendRowsWide(const uint8_t* a, const uint8_t* b, uint8_t* out,
                                                   int count, uint32_t weight) {
  const __m256i keep = _mm256_set1_epi16(static_cast<int16_t>(256 - weight));
  const __m256i take = _mm256_set1_epi16(static_cast<int16_t>(weight));
  const __m256i zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i lower = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    // Unpacking and packing both work within 128-bit halves, so the bytes come back in order.
    const __m256i low = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(upper, zero), keep),
                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(lower, zero), take)),
        8);
    const __m256i high = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(upper, zero), keep),
                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(lower, zero), take)),
        8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  blendRows(a + i, b + i, out + i, count - i, weight);
}

// Eight pixels at a time, each pair of channels blended in 16-bit lanes exactly as lerpPair
// does in 32-bit ones (a byte times a weight of at most 256 never carries). The source pixels
// are picked out of one or two plain loads of the row, where the plan found them close enough;
// gathering them costs several times as much.
__attribute__((target("avx2"))) void sampleEights(const uint32_t* line, const void* plan,
                                                  size_t stride, int blocks, uint32_t* out,
                                                  uint32_t alpha) {
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i high = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
  const __m256i whole = _mm256_set1_epi16(256);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(alpha));
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i seven = _mm256_set1_epi32(7);
  const auto* at = static_cast<const uint8_t*>(plan);
  for (int block = 0; block < blocks; ++block, at += stride, out += 8) {
    const auto* words = reinterpret_cast<const int32_t*>(at);
    const __m256i lane = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
    const __m256i take = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + 8));
    const int32_t base = words[16];
    const int32_t kind = words[17];
    const __m256i next = _mm256_add_epi32(lane, one);
    __m256i a, b;
    if (kind == ONE_WINDOW) {
      const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + base));
      a = _mm256_permutevar8x32_epi32(window, lane);
      b = _mm256_permutevar8x32_epi32(window, next);
    } else if (kind == TWO_WINDOWS) {
      // Lanes past 7 come from the second window (the permute reads only an index's low bits).
      const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + base));
      const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + base + 8));
      a = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(first, lane),
                             _mm256_permutevar8x32_epi32(second, lane),
                             _mm256_cmpgt_epi32(lane, seven));
      b = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(first, next),
                             _mm256_permutevar8x32_epi32(second, next),
                             _mm256_cmpgt_epi32(next, seven));
    } else {
      const int* from = reinterpret_cast<const int*>(line + base);
      a = _mm256_i32gather_epi32(from, lane, 4);
      b = _mm256_i32gather_epi32(from, next, 4);
    }
    // The even bytes at the foot of 16-bit lanes, scaled down after the sum; the odd ones at
    // the foot going in, so that the sum's high byte is already the result in its place.
    const __m256i keep = _mm256_sub_epi16(whole, take);
    const __m256i even =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, low), keep),
                                           _mm256_mullo_epi16(_mm256_and_si256(b, low), take)),
                          8);
    const __m256i odd =
        _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(a, 8), keep),
                                          _mm256_mullo_epi16(_mm256_srli_epi16(b, 8), take)),
                         high);
    const __m256i pixels = _mm256_or_si256(_mm256_or_si256(even, odd), opaque);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
  }
}

bool hasWideVectors() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

bool wide() {
#if defined(__x86_64__)
  return vectorSampling && hasWideVectors();
#else
  return false;
#endif
}

}  // namespace

void FrameScaler::setVectorSampling(bool on) {
  vectorSampling = on;
}

// One output row from one (blended) source row. Nothing written aliases the taps or the source,
// so they stay in registers.
void FrameScaler::sampleRow(const uint32_t* __restrict line, const Tap* __restrict taps,
                            const Eight* eights, uint32_t* __restrict out, int count,
                            uint32_t alpha) {
  int i = 0;
#if defined(__x86_64__)
  static_assert(offsetof(Eight, takes) == 8 * sizeof(int32_t) &&
                    offsetof(Eight, base) == 16 * sizeof(int32_t) &&
                    offsetof(Eight, kind) == 17 * sizeof(int32_t),
                "the eights are read as words");
  if (wide()) {
    sampleEights(line, eights, sizeof(Eight), count / 8, out, alpha);
    i = count / 8 * 8;
  }
#else
  (void)eights;
#endif
  for (; i < count; ++i) {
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

// Each whole block of eight outputs: the source pixels it reads, and from where. Every block of
// a row fetches alike where it can (one way through the row keeps the branch predictable); a
// window is moved left at the row's end so that its load stays inside the row.
void FrameScaler::plan(const Tap* taps, int count, int sourceW, std::vector<Eight>& out) {
  out.resize(static_cast<size_t>(count / 8));
  auto needs = [&](const Tap* block) {
    int low = block[0].index, high = block[0].index;
    for (int k = 1; k < 8; ++k) {
      low = std::min(low, block[k].index);
      high = std::max(high, block[k].index);
    }
    const int last = high + 1 - low;  // of the right pixels, counted from the first left one
    if (last < 8 && sourceW >= 8) return ONE_WINDOW;
    if (last < 16 && sourceW >= 16) return TWO_WINDOWS;
    return GATHERED;
  };
  Fetch row = ONE_WINDOW;
  for (size_t b = 0; b < out.size(); ++b) {
    const Fetch fetch = needs(taps + 8 * b);
    if (fetch != GATHERED) row = std::max(row, fetch);
  }
  for (size_t b = 0; b < out.size(); ++b) {
    const Tap* block = taps + 8 * b;
    const Fetch fetch = needs(block) == GATHERED ? GATHERED : row;
    int base = 0;
    if (fetch != GATHERED) {
      base = block[0].index;
      for (int k = 1; k < 8; ++k) base = std::min(base, block[k].index);
      base = std::min(base, sourceW - (fetch == ONE_WINDOW ? 8 : 16));
    }
    Eight& e = out[b];
    for (int k = 0; k < 8; ++k) {
      e.lanes[k] = block[k].index - base;
      e.takes[k] = static_cast<int32_t>(block[k].weight | block[k].weight << 16);
    }
    e.base = base;
    e.kind = fetch;
  }
}

void FrameScaler::scale(const SDL_Surface* from, SDL_Surface* to, int x, int y, int w, int h,
                        BandWorkers* workers) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + w, to->w), bottom = std::min(y + h, to->h);
  if (w < 1 || h < 1 || right <= left || bottom <= top || !canScale(from, to)) return;
  if (from->w != sourceW || from->h != sourceH || w != targetW || h != targetH ||
      left - x != firstColumn || right - left != columnCount) {
    taps(from->w, w, columns);
    taps(from->h, h, rows);
    plan(columns.data() + (left - x), right - left, from->w, eights);
    sourceW = from->w;
    sourceH = from->h;
    targetW = w;
    targetH = h;
    firstColumn = left - x;
    columnCount = right - left;
  }
  const uint32_t alpha = to->format->Amask ? to->format->Amask : 0xFF000000u;
  [[maybe_unused]] const bool vectors = wide();
  const Tap* taps = columns.data() + firstColumn;
  auto band = [&](int index) {
    const int first = top + index * ROWS_PER_BAND;
    const int last = std::min(bottom, first + ROWS_PER_BAND);
    // One source row blended between its two neighbours, then sampled along the row: two cheap
    // passes instead of four fetches a pixel. A row taken whole (weight 0 or 256) is read as
    // it stands.
    thread_local std::vector<uint8_t> blended;
    blended.resize(static_cast<size_t>(sourceW) * 4);
    for (int row = first; row < last; ++row) {
      const Tap& v = rows[static_cast<size_t>(row - y)];
      const auto* upper = static_cast<const uint8_t*>(from->pixels) + v.index * from->pitch;
      const uint8_t* source = v.weight == 256 ? upper + from->pitch : upper;
      if (v.weight != 0 && v.weight != 256) {
        uint8_t* mixed = blended.data();
#if defined(__x86_64__)
        if (vectors)
          blendRowsWide(upper, upper + from->pitch, mixed, sourceW * 4, v.weight);
        else
#endif
          blendRows(upper, upper + from->pitch, mixed, sourceW * 4, v.weight);
        source = mixed;
      }
      auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + row * to->pitch);
      sampleRow(reinterpret_cast<const uint32_t*>(source), taps, eights.data(), out + left,
                right - left, alpha);
    }
  };
  const int bands = (bottom - top + ROWS_PER_BAND - 1) / ROWS_PER_BAND;
  if (workers) {
    workers->run(bands, [&](int i, int) { band(i); });
  } else {
    for (int i = 0; i < bands; ++i) band(i);
  }
}

}  // namespace eng
