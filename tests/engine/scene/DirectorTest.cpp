/*
 * Steps the shared Director frame by frame and checks what one frame does and in which order:
 * actions, node updates, custom schedules, then a requested scene change, with the autorelease
 * pool drained at the end. Weak references show when an object goes without keeping it alive. The
 * later cases cover how a frame in pixels becomes a visible area in design points, and values that
 * the setters turn down without changing what was in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestActions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace {

using eng::Director;
using eng::Node;
using eng::ResolutionPolicy;

class DirectorTest : public hvtest::EngineTest {};

TEST_F(DirectorTest, FrameOrderIsFixed) {
  std::vector<std::string> order;
  // The update, the schedule and the action each append to the same list, through pointers or
  // references to locals, so the frame has to be stepped while this body is still running.
  struct Updating : Node {
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
  };
  eng::Scene* scene = runScene();
  Updating* node = eng::createAutoreleased<Updating>();
  node->order = &order;
  scene->addChild(node);
  Director* director = Director::getInstance();
  node->scheduleUpdate();
  node->schedule(
      [&](float) {
        // Records which scene is current at this moment. The action has already asked for the
        // replacement, so "schedule/old" shows that the request waits.
        order.push_back(director->getRunningScene() == scene ? "schedule/old" : "schedule/new");
      },
      "s");
  node->runAction(hvtest::CallAction::create([&] {
    order.push_back("action");
    // Asked for in the first callback of the frame, so a change made at once would be seen by the
    // later steps.
    director->replaceScene(eng::Scene::create());
  }));
  director->stepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "schedule/old"}));
  EXPECT_NE(director->getRunningScene(), scene) << "the replacement comes after the schedules";
}

TEST_F(DirectorTest, ReplaceSceneIsDeferredAndEndsTheOldScene) {
  Director* director = Director::getInstance();
  eng::Scene* first = runScene();
  eng::WeakRef<eng::Scene> weakFirst(first);
  Node* node = Node::create();
  first->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "t");
  node->runAction(hvtest::EndlessAction::create());
  int cleaned = 0;
  node->addCleanupCallback([&] { ++cleaned; });
  // Held weakly: the pool is the sole owner of this scene once the second request displaces it.
  eng::WeakRef<eng::Scene> second(eng::Scene::create());
  eng::Scene* third = eng::Scene::create();
  director->replaceScene(second.get());
  director->replaceScene(third);  // the last request wins
  EXPECT_EQ(director->getRunningScene(), first);
  EXPECT_TRUE(first->isRunning());
  director->stepFrame();
  EXPECT_EQ(director->getRunningScene(), third);
  EXPECT_TRUE(third->isRunning());
  EXPECT_EQ(second.get(), nullptr);  // never entered, dropped with the pool
  EXPECT_EQ(ticks, 1);               // the old scene still ran its schedules in that frame
  EXPECT_EQ(cleaned, 1);
  EXPECT_EQ(weakFirst.get(), nullptr);  // released with the frame's pool
  // Another frame shows that the schedule went with the old scene; had it survived, ticks would be
  // 2.
  director->stepFrame();
  EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, AutoreleasePoolDrainsAtFrameEnd) {
  // Both nodes start out owned by the pool. Only the second gains another owner, the scene, before
  // the frame drains the pool.
  eng::WeakRef<Node> loose(Node::create());
  eng::WeakRef<Node> kept(Node::create());
  runScene()->addChild(kept.get());
  EXPECT_NE(loose.get(), nullptr);
  Director::getInstance()->stepFrame();
  EXPECT_EQ(loose.get(), nullptr);
  EXPECT_NE(kept.get(), nullptr);
}

TEST_F(DirectorTest, DesignResolutionPolicies) {
  // The fixed side keeps its design length and sets the scale; the other side is the frame's
  // length divided by that scale. A 1536 x 2048 frame at height 1136 has scale 2048 / 1136, about
  // 1.803, so its width is 1536 / 1.803 = 852, whatever width was asked for.
  struct Case {
    const char* name;
    float frameW, frameH, designW, designH;
    ResolutionPolicy policy;
    float visibleW, visibleH, scale;
  } cases[] = {
      {"exact frame", 640, 1136, 640, 1136, ResolutionPolicy::FixedWidth, 640, 1136, 1},
      {"tall phone keeps the width", 1080, 1920, 640, 1920 * (640.0f / 1080),
       ResolutionPolicy::FixedWidth, 640, 1920 * (640.0f / 1080), 1080 / 640.0f},
      {"tablet keeps the height", 1536, 2048, 1536 * (1136.0f / 2048), 1136,
       ResolutionPolicy::FixedHeight, 852, 1136, 2048 / 1136.0f},
      {"width follows the frame", 1536, 2048, 640, 1136, ResolutionPolicy::FixedHeight,
       1536 * 1136.0f / 2048, 1136, 2048 / 1136.0f},
      {"height follows the frame", 1080, 1920, 640, 1136, ResolutionPolicy::FixedWidth, 640,
       1920 * 640.0f / 1080, 1080 / 640.0f},
  };
  Director* director = Director::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame comes first, because the visible size is worked out from the frame present when
    // the design resolution is set.
    useFrame(eng::Size(c.frameW, c.frameH));
    director->setDesignResolution(c.designW, c.designH, c.policy);
    EXPECT_NEAR(director->getVisibleSize().width, c.visibleW, 1e-3);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleH, 1e-3);
    EXPECT_EQ(director->getWinSize(), director->getVisibleSize());
    EXPECT_EQ(director->getVisibleOrigin(), eng::Vec2(0, 0));
    EXPECT_NEAR(director->getContentScale(), c.scale, 1e-4);
    // Frame pixels count y down from the top and design points count it up from the bottom, so
    // pixel (frameW, 0) is the top right corner.
    eng::Vec2 topRight = director->convertFramePixelToDesign(eng::Vec2(c.frameW, 0));
    EXPECT_NEAR(topRight.x, director->getVisibleSize().width, 1e-2);
    EXPECT_NEAR(topRight.y, director->getVisibleSize().height, 1e-2);
  }
  // The last row's resolution is still in force, and a new layer takes its size from it.
  EXPECT_EQ(eng::Layer::create()->getContentSize(), director->getVisibleSize());
}

TEST_F(DirectorTest, BadValuesAreRefused) {
  Director* director = Director::getInstance();
  director->setFrameInterval(0);  // refused
  EXPECT_FLOAT_EQ(director->getFrameInterval(), 1.0f / 60.0f);
  // Under FixedWidth the scale is the frame's width over the design width, so a width of 0 would
  // give no usable scale.
  director->setDesignResolution(0, 100, ResolutionPolicy::FixedWidth);  // refused
  EXPECT_EQ(director->getVisibleSize(), eng::Size(640, 1136));
  director->runWithScene(nullptr);
  EXPECT_EQ(director->getRunningScene(), nullptr);
}

}  // namespace
