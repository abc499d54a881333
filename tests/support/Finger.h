// A scripted finger for whole-game runs of the launcher, written as an --input file.
#pragma once

#include <sstream>
#include <string>

#include "support/TempDir.h"

// The scripted finger, in design points (y up, origin bottom left) of the 640 x 1136 headless
// frame; the script file wants window pixels (y down).
namespace hvtest {

class Finger {
 public:
  void tap(int frame, float x, float y) {
    line(frame, "down", x, y);
    line(frame + 3, "up", x, y);
  }
  // Taps every `every` frames from `from` up to `to`.
  void tapRepeatedly(int from, int to, int every, float x, float y) {
    for (int frame = from; frame <= to; frame += every) tap(frame, x, y);
  }
  // Holds a finger down and sweeps it left and right at one height.
  void steer(int from, int to, float y) {
    line(from, "down", 320, y);
    for (int frame = from + 10; frame < to; frame += 10) {
      const int step = (frame / 10) % 20;
      line(frame, "move", step < 10 ? 200 + step * 25 : 450 - (step - 10) * 25, y);
    }
    line(to, "up", 320, y);
  }
  std::string save(const hvtest::TempDir& dir) const { return dir.write("input.txt", text.str()); }

  // A stage started with --first-scene stage, played to its result: the story skipped (taps on the
  // story window's skip button), a sweep low in the play window, then, the character having
  // fallen, taps that open the result.
  static Finger oneStageToItsResult() {
    Finger finger;
    finger.tapRepeatedly(30, 400, 20, 520, 260);
    finger.steer(500, 1700, 336);
    finger.tapRepeatedly(2400, 3400, 50, 320, 600);
    return finger;
  }

 private:
  void line(int frame, const char* kind, float x, float y) {
    const int id = kind[0] == 'd' ? ++touches : touches;
    text << frame << ' ' << kind << ' ' << id << ' ' << x << ' ' << 1136 - y << '\n';
  }
  std::ostringstream text;
  int touches = 0;
};

}  // namespace hvtest
