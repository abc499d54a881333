#pragma once
// The counting of the result screen's support gauge, one step per frame: a hundredth of the
// rise from the percent before the run to the stored percent after it, until it is reached.
// Plain state; the result screen shows what it reports.

class ResultSupportGauge {
 public:
  ResultSupportGauge(int oldPercent, int targetPercent);

  void step();
  bool isDone() const { return done; }
  float getShown() const { return shown; }
  int getShownNumber() const { return static_cast<int>(shown); }

 private:
  int oldPercent;
  int target;
  float shown;
  bool done = false;
};
