#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"
#include "foundation/ViewPoint.h"
#include "stage/DialogLayer.h"

namespace {

class DialogLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->reset();
    director()->setHeadless(true);
    director()->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
    ViewPoint::getInstance()->reload();
    scene = eng::Scene::create();
    director()->runWithScene(scene);
  }
  void TearDown() override {
    director()->reset();
    eng::AutoreleasePool::getInstance()->drain();
  }
  static eng::Director* director() { return eng::Director::getInstance(); }

  eng::Scene* scene = nullptr;
};

TEST_F(DialogLayerTest, LinesStepDownTwentyPointsFromTheCentre) {
  DialogLayer* dialog = DialogLayer::create({"一", "二", "三"});
  ASSERT_NE(dialog, nullptr);
  std::vector<eng::Label*> labels;
  for (eng::Node* child : dialog->getChildren()) {
    if (auto* label = dynamic_cast<eng::Label*>(child)) labels.push_back(label);
  }
  ASSERT_EQ(labels.size(), 3u);
  const eng::Vec2 centre = ViewPoint::center(0, 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_FLOAT_EQ(labels[i]->getPosition().x, centre.x) << i;
    EXPECT_FLOAT_EQ(labels[i]->getPosition().y, centre.y - 20.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(labels[i]->getSystemFontSize(), 24.0f);
  }
}

TEST_F(DialogLayerTest, AnyTouchClosesItAndGoesNoFurther) {
  int reached = 0;
  auto* below = eng::Node::create();
  scene->addChild(below, 0);
  auto* listener = eng::TouchListener::create();
  listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    ++reached;
    return true;
  };
  eng::InputDispatcher::getInstance()->addListener(listener, below);

  DialogLayer* dialog = DialogLayer::create({"x"});
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog, 1);
  director()->stepFrame();
  auto* input = eng::InputDispatcher::getInstance();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, eng::Vec2(5, 5)}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, eng::Vec2(5, 5)}});
  EXPECT_EQ(reached, 0);
  // The scene held the dialog's last reference: it is gone, not just hidden.
  for (eng::Node* child : scene->getChildren()) {
    EXPECT_EQ(dynamic_cast<DialogLayer*>(child), nullptr);
  }
  director()->stepFrame();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{2, eng::Vec2(5, 5)}});
  EXPECT_EQ(reached, 1);
}

TEST_F(DialogLayerTest, BackKeyOnlyLogs) {
  DialogLayer* dialog = DialogLayer::create({});
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog);
  eng::LogCapture log;
  dialog->back();
  EXPECT_TRUE(log.contains("dialog back key"));
  EXPECT_EQ(dialog->getParent(), scene);
}

}  // namespace
