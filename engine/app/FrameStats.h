// What --stats writes to the log: once a second of wall-clock time, the frame rate of that second
// and its longest frame (from the end of one frame to the end of the next, waits included), so a
// window run shows whether it holds 60 frames a second. Game time is not touched: it counts
// frames whatever the clock says. A plain value owned by the frame loop.
#pragma once

namespace eng {

class FrameStats {
 public:
  // A frame ended at `seconds` on a steady clock; logs a line when a second has gone by since
  // the last one.
  void frameEnded(double seconds);

 private:
  bool started = false;
  double secondStart = 0;
  double lastEnd = 0;
  double worst = 0;
  int frames = 0;
};

}  // namespace eng
