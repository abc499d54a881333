/*
 * Checks that a LogCapture collects the lines logged during its life, from other threads too, with
 * their tag, level and full text.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

namespace {

TEST(Log, CapturesFormattedLinesWhileAliveAndNested) {
  eng::LogCapture outer;
  eng::logf("main", "%s:%d", "スコア更新", 42);
  {
    eng::LogCapture inner;
    std::thread worker([] { eng::logf("http", "from %s", "worker"); });
    // Joining first makes sure the worker's line has been logged before it is read.
    worker.join();
    ASSERT_EQ(inner.lines().size(), 1u);
    EXPECT_EQ(inner.lines()[0].tag, "http");
    EXPECT_EQ(inner.lines()[0].message, "from worker");
  }
  eng::logf("main", "%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
  std::vector<std::string> messages = outer.messages();
  // An inner capture does not take lines away from the outer one: the worker's line is counted
  // here as well.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "スコア更新:42");
  EXPECT_EQ(messages[2].size(), 5000u);
  EXPECT_TRUE(outer.contains("worker"));
  outer.clear();
  EXPECT_TRUE(outer.lines().empty());
}


}  // namespace

namespace {

TEST(Log, LevelsTravelWithTheLine) {
  eng::LogCapture capture;
  eng::logf("engine", "plain %d", 1);
  eng::logAt(eng::LogLevel::Warning, "engine", "picture not found: %s", "a.png");
  eng::logAt(eng::LogLevel::Error, "http", "%s", "");
  std::vector<eng::LogLine> lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  // logf takes no level and its lines count as Debug.
  EXPECT_EQ(lines[0].level, eng::LogLevel::Debug);
  EXPECT_EQ(lines[1].level, eng::LogLevel::Warning);
  EXPECT_EQ(lines[1].message, "picture not found: a.png");
  EXPECT_EQ(lines[2].level, eng::LogLevel::Error);
  // An empty message still makes a line.
  EXPECT_EQ(lines[2].message, "");
}

}  // namespace
