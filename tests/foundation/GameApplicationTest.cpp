/*
 * Runs the application's launch and its background and foreground handlers, then reads the results
 * back from the engine's shared objects: frame loop, director, file search paths and settings.
 * Because those objects outlive a test, the fixture notes or resets what a launch changes and puts
 * it back afterwards. One test launches with an offscreen frame and another with a real window, so
 * that both ways of fitting the design size are covered. The last test checks the list of scene
 * names the game may start with.
 */
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/FirstScene.h"
#include "foundation/FreshStore.h"
#include "foundation/GameApplication.h"
#include "foundation/GameData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/ViewPoint.h"
#include "foundation/launch/GameScenes.h"

namespace {

class LaunchHandlers : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    // The scenes are registered before any launch, which needs them to open its first scene.
    GameScenes::registerAll(*SceneRegistry::getInstance());
    // Saved before "earlier" is added, so that restoring the list removes this entry together with
    // those the launch adds.
    searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->addSearchPath("earlier");
    eng::FrameLoop::getInstance()->reset();
    eng::FrameLoop::getInstance()->setHeadless(true);
    eng::FrameLoop::getInstance()->setOffscreenFrameSize(eng::Size(1536, 2048));
  }
  // Puts the shared state back to a 640 x 1136 frame for later tests. The view points are reloaded
  // after the design resolution is set, as they should follow the restored size.
  void TearDown() override {
    eng::FrameLoop::getInstance()->reset();
    eng::FrameLoop::getInstance()->setOffscreenFrameSize(eng::Size(640, 1136));
    director()->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedWidth);
    ViewPoint::getInstance()->reload();
    eng::FileUtils::getInstance()->setSearchPaths(searchPaths);
    FreshStore::TearDown();
  }
  static eng::Director* director() { return eng::Director::getInstance(); }

  std::vector<std::string> searchPaths;
};

TEST_F(LaunchHandlers, LaunchSetsUpTheWindowPathsAndFirstScene) {
  GameApplication app;
  // Comes before the launch; the frame loop holds the values, so they can be read back from there.
  app.initContextAttributes();
  const eng::ContextAttributes& attributes = eng::FrameLoop::getInstance()->getContextAttributes();
  EXPECT_EQ(attributes.redBits, 8);
  EXPECT_EQ(attributes.alphaBits, 8);
  EXPECT_EQ(attributes.depthBits, 24);
  EXPECT_EQ(attributes.stencilBits, 8);

  // Switched on beforehand, so that finding it off after the launch shows that the launch did it.
  director()->setDisplayStats(true);
  ASSERT_TRUE(app.onLaunch());
  EXPECT_EQ(director()->getFrameSize(), eng::Size(1536, 2048));  // the offscreen frame kept
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_EQ(director()->getFrameInterval(), 1.0f / 60);
  // 1536 / 2048 = 0.75 is wider than 640 / 1136, about 0.563, so the height is kept at 1136 and
  // the width grows to 1136 * 0.75 = 852.
  EXPECT_EQ(director()->getResolutionPolicy(), eng::ResolutionPolicy::FixedHeight);
  EXPECT_EQ(director()->getVisibleSize(), eng::Size(852, 1136));
  ASSERT_NE(director()->getRunningScene(), nullptr);

  const std::vector<std::string> expected = {
      "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
      "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
      "result", "script", "select",      "setting", "sound", "title"};
  std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
  // The one extra entry is "earlier". The launch has to append its folders in this order behind
  // the existing ones, not replace them.
  ASSERT_EQ(paths.size(), searchPaths.size() + 1 + expected.size());
  EXPECT_EQ(paths[searchPaths.size()], "earlier");
  EXPECT_EQ(std::vector<std::string>(paths.end() - expected.size(), paths.end()), expected);

  // Going away and back only stops and restarts the frame loop.
  eng::Scene* scene = director()->getRunningScene();
  app.onEnterBackground();
  EXPECT_FALSE(director()->isAnimating());
  app.onEnterForeground();
  EXPECT_TRUE(director()->isAnimating());
  EXPECT_EQ(director()->getRunningScene(), scene);
  // Launching and switching away must not write the sound setting by themselves.
  EXPECT_FALSE(store()->hasKey("sound"));
}

// A real window (dummy video driver) opens at the size the launcher asked for, and the design
// frame and the touch mapping follow that size.
TEST_F(LaunchHandlers, WindowOpensAtTheRequestedSize) {
  // Undoes the offscreen choice made in SetUp, so that the launch tries to open a window.
  eng::FrameLoop::getInstance()->reset();
  eng::FrameLoop::getInstance()->setHeadless(false);
  eng::FrameLoop::getInstance()->setPreferredFrameSize(eng::Size(360, 640));
  GameApplication app;
  bool launched = app.onLaunch();
  // Restored before the assertion, which would leave the test at once on failure and carry the
  // small size into later tests.
  eng::FrameLoop::getInstance()->setPreferredFrameSize(eng::Size(640, 1136));
  ASSERT_TRUE(launched);
  // The loop has fallen back to running without a window, so there is nothing to measure.
  if (eng::FrameLoop::getInstance()->isHeadless()) GTEST_SKIP() << "no video driver";
  EXPECT_EQ(eng::FrameLoop::getInstance()->getViewTitle(), "Halvoreen");
  EXPECT_EQ(director()->getFrameSize(), eng::Size(360, 640));
  EXPECT_EQ(director()->getResolutionPolicy(), eng::ResolutionPolicy::FixedWidth);
  EXPECT_EQ(director()->getVisibleSize().width, 640);
  // 360 / 640 = 0.5625 is slightly narrower than 640 / 1136, so here the width is kept and the
  // height becomes about 1137.8.
  EXPECT_NEAR(director()->getVisibleSize().height, 640.0f * 640 / 360, 0.01);
  // One frame pixel is 640 / 360, about 1.78, design points, so x 90 becomes 160. Frame y counts
  // from the top and design y from the bottom: 640 - 160 = 480 pixels, about 853.3 points.
  eng::Vec2 design = director()->convertFramePixelToDesign(eng::Vec2(90, 160));
  EXPECT_NEAR(design.x, 160, 0.01);
  EXPECT_NEAR(design.y, (640 - 160) * 640.0f / 360, 0.01);
}

TEST(FirstScenes, UnknownNamesAreRefused) {
  EXPECT_TRUE(FirstScene::isKnown(""));
  EXPECT_TRUE(FirstScene::isKnown("splash"));
  EXPECT_FALSE(FirstScene::isKnown("nowhere"));
  // A refused name must leave the selection as it was, which the next line checks.
  EXPECT_FALSE(FirstScene::select("nowhere"));
  EXPECT_EQ(FirstScene::selected(), "splash");
  for (const std::string& name : FirstScene::names()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(FirstScene::isKnown(name));
  }
}

}  // namespace
