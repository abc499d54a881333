#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameStats.h"
#include "engine/core/Log.h"

namespace {

// Frames ending at the given times give one line per second gone by, with that second's rate
// and its longest frame.
TEST(FrameStats, LogsTheRateAndTheWorstFrameOfEachSecond) {
  struct Case {
    const char* name;
    std::vector<double> ends;
    std::vector<std::string> lines;
  };
  auto steady = [](int count, double interval, double from) {
    std::vector<double> ends;
    for (int i = 0; i <= count; ++i) ends.push_back(from + i * interval);
    return ends;
  };
  // Half a second at 60, a frame of 250 ms, then 60 again: 30 + 1 + 15 frames in the first second.
  std::vector<double> stalled = steady(30, 1.0 / 60, 0);
  for (double t : steady(29, 1.0 / 60, 0.75)) stalled.push_back(t);
  const Case cases[] = {
      {"sixty a second", steady(120, 1.0 / 60, 10), {"60.0 fps, worst frame 16.7 ms", "60.0 fps"}},
      {"thirty a second", steady(30, 1.0 / 30, 0), {"30.0 fps, worst frame 33.3 ms"}},
      {"a stall", stalled, {"46.0 fps, worst frame 250.0 ms"}},
      {"under a second", steady(50, 1.0 / 60, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    eng::FrameStats stats;
    for (double end : c.ends) stats.frameEnded(end);
    std::vector<std::string> lines;
    for (const std::string& m : log.messages()) {
      if (m.find("stats: ") == 0) lines.push_back(m);
    }
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
  }
}

}  // namespace
