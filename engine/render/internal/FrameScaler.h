// Scales a finished frame into a window's surface once, smoothly (bilinear, the pixel centres of
// both matched), on the drawing threads of the frame: the whole picture at once costs a fraction
// of smoothing every sprite on its own. 32-bit pixels with the colour in the same bytes on both
// sides (ARGB8888 into ARGB8888 or XRGB8888); the alpha of the result is opaque.
//
// The scaler keeps its taps and its plan of eight-pixel blocks from one frame to the next, so a
// window that keeps its size pays for them once. One scaler serves one caller at a time.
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
  // Where the processor has wide vectors, rows are blended and sampled eight or more pixels at
  // a time (the same bytes as one at a time); off makes every row go one pixel at a time, so
  // tests and benchmarks can hold the two side by side. On by default; process-wide.
  static void setVectorSampling(bool on);

 private:
  struct Tap {
    int index;        // the left (or upper) source pixel
    uint32_t weight;  // of the right (or lower) one, 0..256
  };
  // Eight outputs side by side. Their source pixels usually lie within one or two registers'
  // width of the source row, loaded plainly from `base` and picked lane by lane; where they lie
  // further apart they are gathered one by one.
  struct Eight {
    int32_t lanes[8];  // each output's left source pixel, counted from `base`
    int32_t takes[8];  // the right one's weight, in both 16-bit halves
    int32_t base;
    int32_t kind;  // how the pixels are fetched (FrameScaler.cpp)
  };
  static void taps(int from, int to, std::vector<Tap>& out);
  static void plan(const Tap* taps, int count, int sourceW, std::vector<Eight>& out);
  static void sampleRow(const uint32_t* line, const Tap* taps, const Eight* eights, uint32_t* out,
                        int count, uint32_t alpha);

  std::vector<Tap> columns;
  std::vector<Tap> rows;
  std::vector<Eight> eights;  // the visible columns', from the first one on the target
  // What the taps and the plan above were made for.
  int sourceW = 0, sourceH = 0, targetW = 0, targetH = 0, firstColumn = 0, columnCount = 0;
};

}  // namespace eng
