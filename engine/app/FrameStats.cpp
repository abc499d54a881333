/*
 * Collects frame times until at least a second has passed, then logs and starts again.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void FrameStats::frameEnded(double seconds) {
  // The first call only sets the starting point, as no earlier frame end exists to measure from.
  if (!started) {
    started = true;
    secondStart = lastEnd = seconds;
    return;
  }
  worst = std::max(worst, seconds - lastEnd);
  lastEnd = seconds;
  ++frames;
  const double span = seconds - secondStart;
  if (span < 1.0) return;
  // Dividing by the real span corrects for overshoot: 61 frames in 1.02 s give 59.8 fps.
  logf("engine", "stats: %.1f fps, worst frame %.1f ms", frames / span, worst * 1000.0);
  secondStart = seconds;
  worst = 0;
  frames = 0;
}

}  // namespace eng
