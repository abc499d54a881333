// Scales a finished frame into a window's surface once, smoothly (bilinear, the pixel centres of
// both matched), on the drawing threads of the frame: the whole picture at once costs a fraction
// of smoothing every sprite on its own. 32-bit pixels with the colour in the same bytes on both
// sides (ARGB8888 into ARGB8888 or XRGB8888); the alpha of the result is opaque.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng {

class BandWorkers;

class FrameScaler {
 public:
  // Whether the two surfaces are of pixel formats scale() takes.
  static bool canScale(const SDL_Surface* from, const SDL_Surface* to);
  // The whole of `from` into the rectangle of `to` (clipped to it); `workers` may be null.
  void scale(const SDL_Surface* from, SDL_Surface* to, int x, int y, int w, int h,
             BandWorkers* workers);
  // Where the processor has wide vectors, rows are sampled eight pixels at a time (the same
  // bytes as one at a time); off makes every row sample one at a time, so tests and benchmarks
  // can hold the two side by side. On by default; process-wide.
  static void setVectorSampling(bool on);

 private:
  struct Tap {
    int index;        // the left (or upper) source pixel
    uint32_t weight;  // of the right (or lower) one, 0..256
  };
  static void taps(int from, int to, std::vector<Tap>& out);
  static void sampleRow(const uint32_t* line, const Tap* taps, uint32_t* out, int count,
                        uint32_t alpha);

  std::vector<Tap> columns;
  std::vector<Tap> rows;
};

}  // namespace eng
