/*
 * Checks that a LogCapture collects the lines logged while it exists, from another thread too and
 * with captures nested, and that AndroidLog marks the tag of its debug lines.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/AndroidLog.h"
#include "engine/Log.h"

namespace {

TEST(Log, CapturesFormattedLinesWhileAliveAndNested) {
  eng::LogCapture outer;
  eng::logf("main", "%s:%d", "スコア更新", 42);
  {
    eng::LogCapture inner;
    std::thread worker([] { eng::logf("http", "from %s", "worker"); });
    // Joined before the checks, so the worker's line has been logged by then.
    worker.join();
    ASSERT_EQ(inner.lines().size(), 1u);
    EXPECT_EQ(inner.lines()[0].tag, "http");
    EXPECT_EQ(inner.lines()[0].message, "from worker");
  }
  eng::logf("main", "%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
  std::vector<std::string> messages = outer.messages();
  // The line logged inside the inner scope reaches outer as well: one before it, one in it and one
  // after it make three.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "スコア更新:42");
  EXPECT_EQ(messages[2].size(), 5000u);
  EXPECT_TRUE(outer.contains("worker"));
  outer.clear();
  EXPECT_TRUE(outer.lines().empty());
}

TEST(AndroidLog, WritesDebugLinesWithTheTag) {
  eng::LogCapture log;
  eng::AndroidLog::debug("main", "started %d", 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].tag, "D/main");
  EXPECT_EQ(log.lines()[0].message, "started 1");
}

}  // namespace
