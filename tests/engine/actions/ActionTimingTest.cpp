/*
 * Checks on which frame actions start, call back, restart and stop, on a node that sits in the
 * running scene. note makes a callback that logs its name with the current frame, and stepAndNote
 * advances that count, so a@30 means that the callback ran in the 30th step. The expected frames
 * rest on 60 steps a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

using eng::Node;

class ActionTiming : public hvtest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::create();
    runScene()->addChild(node);
  }
  // Steps frame by frame and notes the frame (1-based) at which each callback ran.
  void stepAndNote(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Counted up before the step, so a callback in the very first step logs 1 and not 0.
      ++frame;
      stepFrames(1);
    }
  }
  // The name is copied into the callback, but frame is read through this when the callback runs,
  // so the entry shows the time of the call and not of the set-up.
  eng::CallFunc* note(const std::string& what) {
    return eng::CallFunc::create(
        [this, what] { log.push_back(what + "@" + std::to_string(frame)); });
  }
  Node* node = nullptr;
  int frame = 0;
  std::vector<std::string> log;
};

TEST_F(ActionTiming, SequenceStepsAndCallbacks) {
  struct Case {
    const char* name;
    std::function<eng::Action*(ActionTiming&)> make;
    int frames;
    std::vector<std::string> expected;
  } cases[] = {
      {"call alone runs at the next step",
       [](ActionTiming& t) { return t.note("call"); },
       3,
       {"call@1"}},
      {"delay 0 then call",
       [](ActionTiming& t) {
         return eng::Sequence::create(eng::DelayTime::create(0), t.note("a"));
       },
       3,
       {"a@1"}},
      {"call after half a second",
       [](ActionTiming& t) {
         return eng::Sequence::create(eng::DelayTime::create(0.5f), t.note("a"));
       },
       40,
       {"a@30"}},
      {"delays add up without drift",
       [](ActionTiming& t) {
         // The delays end at 0.1, 0.1 + 0.3 = 0.4 and 0.4 + 0.6 = 1.0 s, which are frames 6, 24
         // and 60.
         return eng::Sequence::create(eng::DelayTime::create(0.1f), t.note("a"),
                                      eng::DelayTime::create(0.3f), t.note("b"),
                                      eng::DelayTime::create(0.6f), t.note("c"));
       },
       70,
       {"a@6", "b@24", "c@60"}},
      {"spawn lasts as its longest part",
       [](ActionTiming& t) {
         // The fade ends at 0.2 s but the inner sequence at 0.5 s, so the spawn ends at frame 30,
         // and the call behind it runs in that same step.
         return eng::Sequence::create(
             eng::Spawn::create(
                 eng::FadeOut::create(0.2f),
                 eng::Sequence::create(eng::DelayTime::create(0.5f), t.note("inner"))),
             t.note("after"));
       },
       40,
       {"inner@30", "after@30"}},
      {"repeat forever restarts in the same step",
       [](ActionTiming& t) {
         // 0.25 s is 15 frames; if a restart cost a step of its own, the second tick would come at
         // 31 instead of 30.
         return eng::RepeatForever::create(
             eng::Sequence::create(eng::DelayTime::create(0.25f), t.note("tick")));
       },
       61,
       {"tick@15", "tick@30", "tick@45", "tick@60"}},
      {"repeat forever of an instant runs once per step",
       [](ActionTiming& t) { return eng::RepeatForever::create(t.note("i")); },
       3,
       {"i@1", "i@2", "i@3"}},
      {"a nullptr ends the list",
       [](ActionTiming& t) { return eng::Sequence::create(t.note("x"), nullptr); },
       2,
       {"x@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one node, so a repeat-forever action left running would keep logging into
    // the next case.
    node->stopAllActions();
    log.clear();
    frame = 0;
    node->runAction(c.make(*this));
    stepAndNote(c.frames);
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(ActionTiming, ActionStartedInsideACallbackWaitsForTheNextStep) {
  // Both calls run in step 1, but the action that the second one starts has its first step in step
  // 2.
  node->runAction(eng::Sequence::create(
      note("first"), eng::CallFunc::create([this] { node->runAction(note("started inside")); })));
  stepAndNote(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "started inside@2"}));
}

TEST_F(ActionTiming, SeveralActionsAtOnceAndStopAllLeavesChildren) {
  Node* child = Node::create();
  node->addChild(child);
  node->runAction(eng::MoveBy::create(1, eng::Vec2(60, 0)));
  node->runAction(eng::FadeOut::create(1));
  child->runAction(eng::MoveBy::create(1, eng::Vec2(60, 0)));
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  stepFrames(30);
  // Half of the 1 s has passed, so node stays at 30 of its 60 points while the child's own move
  // goes on to 60.
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
  stepFrames(30);
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(child->getPositionX(), 60, 1e-3);
}

TEST_F(ActionTiming, RetainedActionRunsAgainFromItsStart) {
  // The RefPtr keeps the action alive once the node has dropped it, so that it can be run again.
  eng::RefPtr<eng::Action> blink = eng::Sequence::create(eng::FadeOut::create(0.5f), note("out"));
  node->runAction(blink.get());
  stepAndNote(10);
  node->stopAllActions();
  node->setOpacity(255);
  // The second run starts after frame 10 and takes its full 30 frames, so the call comes at 40; a
  // run that resumed would end at 30.
  node->runAction(blink.get());
  stepAndNote(29);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(node->getOpacity(), 0);
  stepAndNote(1);
  EXPECT_EQ(log, (std::vector<std::string>{"out@40"}));
  EXPECT_EQ(node->getOpacity(), 0);
  // Running it again while it runs restarts it.
  node->setOpacity(255);
  node->runAction(blink.get());
  stepAndNote(15);
  // Restarted at frame 55, the action ends at 55 + 30 = 85 instead of 70.
  node->runAction(blink.get());
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  stepAndNote(30);
  EXPECT_EQ(log.back(), "out@85");
}

TEST_F(ActionTiming, StopInsideCallbackEndsTheSequence) {
  // The first call removes the very sequence that is being stepped, so the note behind it must not
  // run.
  node->runAction(eng::Sequence::create(eng::CallFunc::create([this] { node->stopAllActions(); }),
                                        note("never")));
  stepAndNote(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionsSetUpBeforeEnteringStayPaused) {
  // Held by a parent that is not in the running scene yet.
  Node* holder = Node::create();
  // No parent holds this node yet, so the test keeps its own reference until node has taken it as
  // a child.
  holder->retain();
  Node* waiting = Node::create();
  holder->addChild(waiting);
  waiting->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), note("entered")));
  waiting->runAction(eng::MoveBy::create(0.5f, eng::Vec2(30, 0)));
  stepAndNote(20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(waiting->getPositionX(), 0);
  node->addChild(holder);  // now in the running scene
  holder->release();
  // The 20 frames spent outside the scene do not count: 0.1 s from entering is 6 frames, hence 26,
  // and the move has covered 30 * 0.1 / 0.5 = 6 points.
  stepAndNote(6);
  EXPECT_EQ(log, (std::vector<std::string>{"entered@26"}));
  EXPECT_NEAR(waiting->getPositionX(), 6, 1e-3);
}

TEST_F(ActionTiming, TagsFindAndStopOneAction) {
  eng::Action* move = node->runAction(eng::MoveBy::create(1, eng::Vec2(10, 0)));
  move->setTag(7);
  node->runAction(eng::FadeOut::create(1));
  EXPECT_EQ(node->getActionByTag(7), move);
  // Stopping by tag takes out the move alone; the untagged fade is the one action left.
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
