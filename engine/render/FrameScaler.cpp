#include "engine/render/internal/FrameScaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

namespace {

bool vectorSampling = true;

#if defined(__x86_64__)
// Eight pixels at a time: their taps gathered, each pair of channels blended in 16-bit lanes
// exactly as lerpPair does in 32-bit ones (a byte times a weight of at most 256 never carries).
// Returns how many pixels it wrote (a multiple of eight).
__attribute__((target("avx2"))) int sampleEights(const uint32_t* line, const int32_t* taps,
                                                 uint32_t* out, int count, uint32_t alpha) {
  const __m256i channels = _mm256_set1_epi32(0x00FF00FF);
  const __m256i whole = _mm256_set1_epi16(256);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(alpha));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    // Taps are (index, weight) pairs: split eight of them into indices and weights.
    const __m256 low = _mm256_loadu_ps(reinterpret_cast<const float*>(taps + 2 * i));
    const __m256 high = _mm256_loadu_ps(reinterpret_cast<const float*>(taps + 2 * i + 8));
    const __m256i index = _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))),
        _MM_SHUFFLE(3, 1, 2, 0));
    __m256i take = _mm256_permute4x64_epi64(
        _mm256_castps_si256(_mm256_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1))),
        _MM_SHUFFLE(3, 1, 2, 0));
    take = _mm256_or_si256(take, _mm256_slli_epi32(take, 16));
    const __m256i keep = _mm256_sub_epi16(whole, take);
    const __m256i a = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line), index, 4);
    const __m256i b = _mm256_i32gather_epi32(reinterpret_cast<const int*>(line + 1), index, 4);
    const __m256i even =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(a, channels), keep),
                                           _mm256_mullo_epi16(_mm256_and_si256(b, channels), take)),
                          8);
    const __m256i odd = _mm256_srli_epi16(
        _mm256_add_epi16(
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(a, 8), channels), keep),
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(b, 8), channels), take)),
        8);
    const __m256i pixels =
        _mm256_or_si256(_mm256_or_si256(even, _mm256_slli_epi16(odd, 8)), opaque);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
  }
  return i;
}

bool hasWideVectors() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

}  // namespace

void FrameScaler::setVectorSampling(bool on) {
  vectorSampling = on;
}

// One output row from one (blended) source row. Nothing written aliases the taps or the source,
// so they stay in registers.
void FrameScaler::sampleRow(const uint32_t* __restrict line, const Tap* __restrict taps,
                            uint32_t* __restrict out, int count, uint32_t alpha) {
  int i = 0;
#if defined(__x86_64__)
  static_assert(sizeof(Tap) == 2 * sizeof(int32_t), "taps are read as pairs of 32-bit words");
  if (vectorSampling && hasWideVectors())
    i = sampleEights(line, reinterpret_cast<const int32_t*>(taps), out, count, alpha);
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
    workers->run(bands, [&](int i, int) { band(i); });
  } else {
    for (int i = 0; i < bands; ++i) band(i);
  }
}

}  // namespace eng
