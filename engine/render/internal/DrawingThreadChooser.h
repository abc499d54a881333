// Chooses, frame by frame, on how many threads the software backend draws: the fewest that
// still finish the frame's drawing well within the frame. Every extra thread costs CPU of its
// own (waking, setting up its bands again, each core slower beside the others), which on a
// light frame is all it adds. The backend tells it each frame's estimated cost (in the units
// of its band planning) and what the drawing and the scaling after it then took, all threads'
// time added up, and it predicts from that what the next frame would take on one thread. Owned
// by the backend; it only does arithmetic on what it is told, so it measures nothing itself.
#pragma once

#include <chrono>
#include <cstdint>

namespace eng {

class DrawingThreadChooser {
 public:
  // Time a frame may spend drawing on one thread, and drawing and then scaling into a window:
  // a few ms of the 16.7 ms frame, which leaves the rest of the frame its time on a busy
  // machine. The scaling grows with the window, not with what is on the stage.
  static constexpr std::chrono::microseconds BUDGET{4000}, SCALED_BUDGET{8000};

  // Chooses between 1 and `most` threads; the first frame is drawn on one.
  explicit DrawingThreadChooser(int most);

  // The threads for a frame of that estimated cost: one for a frame predicted to fit the
  // budgets on one, all of them for any other (once a frame is too heavy for one thread, what
  // another costs beside its work is small, and finishing early leaves room). All are taken
  // after a few frames in a row over the budget, or at once for a frame far over it; one again
  // after a run of frames predicted to fit on it with a margin, so that the count never swings
  // from frame to frame. What one thread takes is only known from frames drawn on one, and may
  // be out of date after a busy spell: a frame that is not heavy on all threads tries one again
  // now and then, less often each time the trial fails.
  int choose(int64_t cost);
  // What drawing a frame of that cost on that many threads took, all of them added up.
  void drawn(int threads, int64_t cost, std::chrono::nanoseconds work);
  // What scaling a frame into a window took after its drawing, on that many threads, all of
  // them added up; it is part of every following frame's prediction.
  void scaled(int threads, std::chrono::nanoseconds work);

  int getMost() const { return most; }
  // The count the last choice made, which the next frame keeps unless its cost says otherwise.
  int getCurrent() const { return current; }

 private:
  // Frames in a row over a budget before all threads are taken; one frame over one by this
  // factor takes them at once.
  static constexpr int BUSY_FRAMES = 3;
  static constexpr double FAR_OVER = 2.0;
  // Frames in a row that must fit on one thread with a margin before it alone is taken again
  // (half a second), and that margin, as a share of the budgets.
  static constexpr int CALM_FRAMES = 30;
  static constexpr double CALM_SHARE = 0.75;
  // Frames on all threads before one is tried again (two seconds), doubled after each trial
  // that fails, up to the longest.
  static constexpr int TRIAL_FRAMES = 120, LONGEST_TRIAL_WAIT = 1920;

  // What was measured on one thread or on all; 0 until then.
  struct Figures {
    double nanosPerUnit = 0;
    double scalingNanos = 0;
    // The next measurement replaces the figures instead of entering them.
    bool stale = true;

    // The predicted time of a frame of that cost, all threads added up, over what share of
    // the budgets it takes (its drawing, and its drawing and scaling); 0 until measured.
    double share(int64_t cost) const;
  };

  // Switches to that many threads; what is known of them is out of date.
  void take(int threads);
  Figures& figuresOf(int threads) { return threads == 1 ? alone : together; }

  int most;
  int current = 1;
  // What was measured on one thread, and on all of them: the same frame costs more time in all
  // on more of them, which would keep a frame that fits on one away from it.
  Figures alone, together;
  // The first frame drawn touches its memory for the first time: it tells nothing.
  bool firstFrame = true;
  int busyFrames = 0;
  int calmFrames = 0;
  // Frames on all threads since they were taken, the wait before a trial of one, and whether
  // the frames on one are such a trial.
  int framesTogether = 0;
  int trialWait = TRIAL_FRAMES;
  bool onTrial = false;
};

}  // namespace eng
