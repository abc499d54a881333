/*
 * Checks that a debug call gives one log line, with its arguments formatted and "D/" before the
 * tag.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/AndroidLog.h"

namespace {

TEST(AndroidLog, WritesDebugLinesWithTheTag) {
  eng::LogCapture log;
  eng::AndroidLog::debug("main", "started %d", 1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].tag, "D/main");
  EXPECT_EQ(log.lines()[0].message, "started 1");
}

}  // namespace
