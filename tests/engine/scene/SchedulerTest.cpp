/*
 * Checks when scheduled callbacks run, by stepping whole frames by hand and comparing counters or
 * recorded calls with exact frame numbers. A frame lasts 1/60 s, so times in seconds turn into
 * fixed frame counts. Nodes have to be in the running scene before their schedules tick, which is
 * why most tests add the node first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/scene/Node.h"

namespace {

using eng::Node;

class SchedulerTest : public hvtest::EngineTest {};

struct Counting : Node {
  int updates = 0;
  float lastDt = 0;
  void update(float dt) override {
    ++updates;
    lastDt = dt;
  }
};

TEST_F(SchedulerTest, UpdateRunsEachFrameWithTheFrameTimeAndIsIdempotent) {
  eng::Scene* scene = runScene();
  Counting* node = eng::createAutoreleased<Counting>();
  scene->addChild(node);
  node->scheduleUpdate();
  // A second entry for the same node would give 6 updates after 3 frames.
  node->scheduleUpdate();
  stepFrames(3);
  EXPECT_EQ(node->updates, 3);
  EXPECT_FLOAT_EQ(node->lastDt, 1.0f / 60.0f);
  node->unscheduleUpdate();
  node->unscheduleUpdate();
  stepFrames(2);
  EXPECT_EQ(node->updates, 3);
}

TEST_F(SchedulerTest, CustomSchedulesByKeyReplaceAndStop) {
  eng::Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<std::string> calls;
  node->schedule([&](float) { calls.push_back("a"); }, "k");
  node->schedule([&](float) { calls.push_back("b"); }, "k");  // replaces a
  node->schedule([&](float) { calls.push_back("c"); }, "other");
  stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
  node->unschedule("k");
  stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "c"}));
  EXPECT_FALSE(node->isScheduled("k"));
  EXPECT_TRUE(node->isScheduled("other"));
}

TEST_F(SchedulerTest, IntervalsAndOnce) {
  eng::Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  std::vector<int> every, once;
  // Captured by reference and used as the loop variable, so a callback records the number of the
  // frame that is running.
  int frame = 0;
  node->schedule([&](float) { every.push_back(frame); }, 0.5f, "half");
  node->scheduleOnce([&](float) { once.push_back(frame); }, 0.25f, "quarter");
  for (frame = 1; frame <= 90; ++frame) stepFrames(1);
  // At 1/60 s per frame, 0.5 s is 30 frames and 0.25 s is 15. Summed float frame times may miss
  // 0.5 by a rounding error, yet the call must not slip to frame 31.
  EXPECT_EQ(every, (std::vector<int>{30, 60, 90}));
  EXPECT_EQ(once, (std::vector<int>{15}));
  EXPECT_FALSE(node->isScheduled("quarter"));
}

TEST_F(SchedulerTest, SchedulesWaitUntilTheNodeEntersAndStopWhenItLeaves) {
  eng::Scene* scene = runScene();
  Counting* node = eng::createAutoreleased<Counting>();
  // Without a parent nothing else holds the autoreleased node while frames are stepped. The
  // release at the end balances this.
  node->retain();
  int ticks = 0;
  node->scheduleUpdate();
  node->schedule([&](float) { ++ticks; }, "tick");
  stepFrames(5);
  EXPECT_EQ(node->updates, 0);
  EXPECT_EQ(ticks, 0);
  scene->addChild(node);
  stepFrames(2);
  EXPECT_EQ(node->updates, 2);
  EXPECT_EQ(ticks, 2);
  // Passing false leaves out the clean-up, so the ticks must stop because the node left the scene
  // and not because its schedules were deleted.
  node->removeFromParentAndCleanup(false);
  stepFrames(2);
  EXPECT_EQ(ticks, 2);
  node->release();
}

TEST_F(SchedulerTest, ScheduledInsideACallbackStartsNextFrame) {
  eng::Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  int frame = 0;
  std::vector<std::string> calls;
  node->schedule(
      [&](float) {
        calls.push_back("outer@" + std::to_string(frame));
        node->schedule([&](float) { calls.push_back("inner@" + std::to_string(frame)); }, "in");
        node->unschedule("out");  // a schedule may end itself
      },
      "out");
  for (frame = 1; frame <= 3; ++frame) stepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer@1", "inner@2", "inner@3"}));
}

}  // namespace
