/*
 * Puts the message dialog into an otherwise empty scene and checks its layout, its touch handling
 * and its back key. The layout test measures the labels and the frame picture in world coordinates
 * for one, two and three lines. The touch test sets a listener beneath the dialog to see which
 * touches get past it, and the back key test reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "stage/DialogLayer.h"
#include "stage/StageFixture.h"
#include "support/WorldBox.h"

namespace {

class DialogLayerTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // The dialogs need a running scene as parent, so this follows the base set-up.
    scene = runEmptyScene();
  }
  static eng::Director* director() { return eng::Director::getInstance(); }

  eng::Scene* scene = nullptr;
};

// The longest messages the result screen gives, in the order it gives them.
const std::vector<std::string> kLongest = {"ガヴィリが新しい攻撃を習得しました！",
                                           "難易度:HELLが解放されました！",
                                           "ルーシが使用可能になりました！"};

using hvtest::worldBox;

TEST_F(DialogLayerTest, LinesStackInsideTheWindowWithoutOverlapping) {
  for (size_t count = 1; count <= kLongest.size(); ++count) {
    SCOPED_TRACE(std::to_string(count) + " lines");
    const std::vector<std::string> lines(kLongest.begin(), kLongest.begin() + count);
    DialogLayer* dialog = DialogLayer::create(lines);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    std::vector<eng::Label*> labels;
    eng::Node* frame = nullptr;
    // Children are told apart by class. The labels are kept in child order, and the checks below
    // rely on that being the order of the lines.
    for (eng::Node* child : dialog->getChildren()) {
      if (auto* label = dynamic_cast<eng::Label*>(child)) labels.push_back(label);
      if (dynamic_cast<eng::Sprite*>(child)) frame = child;
    }
    ASSERT_EQ(labels.size(), count);
    ASSERT_NE(frame, nullptr);
    const eng::Rect window = worldBox(frame);
    const eng::Vec2 centre = ViewPoint::center(0, 0);
    for (size_t i = 0; i < count; ++i) {
      const eng::Rect box = worldBox(labels[i]);
      EXPECT_EQ(labels[i]->getString(), lines[i]);
      EXPECT_FLOAT_EQ(labels[i]->getSystemFontSize(), 24.0f);
      // An empty box would pass the inside and overlap checks, so the height is checked as well.
      EXPECT_GT(box.size.height, 20.0f) << "a 24-point line";
      EXPECT_GE(box.getMinX(), window.getMinX()) << i;
      EXPECT_LE(box.getMaxX(), window.getMaxX()) << i;
      EXPECT_GE(box.getMinY(), window.getMinY()) << i;
      EXPECT_LE(box.getMaxY(), window.getMaxY()) << i;
      // World y grows upwards, so a later line lies lower: its top edge may touch the bottom edge
      // of the line before it but not rise above it.
      if (i > 0) {
        EXPECT_LE(box.getMaxY(), worldBox(labels[i - 1]).getMinY()) << i;
      }
    }
    // The block is centred on the window; one line stands at the centre.
    const float top = worldBox(labels.front()).getMaxY();
    // With one line, front and back are the same label, so this also checks that a single line is
    // centred.
    const float bottom = worldBox(labels.back()).getMinY();
    EXPECT_NEAR((top + bottom) / 2, centre.y, 0.5f);
    // Takes this dialog away so that the next count is measured with only its own dialog in the
    // scene.
    dialog->removeFromParent();
  }
}

// The dialog is added at order 1, above the listening node at order 0, so it is offered the touch
// first. It must swallow that touch and remove itself.
TEST_F(DialogLayerTest, AnyTouchClosesItAndGoesNoFurther) {
  int reached = 0;
  auto* below = eng::Node::create();
  scene->addChild(below, 0);
  auto* listener = eng::TouchListener::create();
  listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
    ++reached;
    // Returning true claims the touch; the count alone tells whether it arrived.
    return true;
  };
  eng::InputDispatcher::getInstance()->addListener(listener, below);

  DialogLayer* dialog = DialogLayer::create({"x"});
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog, 1);
  eng::FrameLoop::getInstance()->step();
  auto* input = eng::InputDispatcher::getInstance();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, eng::Vec2(5, 5)}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, eng::Vec2(5, 5)}});
  EXPECT_EQ(reached, 0);
  // The scene held the dialog's last reference: it is gone, not just hidden.
  for (eng::Node* child : scene->getChildren()) {
    EXPECT_EQ(dynamic_cast<DialogLayer*>(child), nullptr);
  }
  // A second touch with a new id must now reach the node below, which shows that the dialog took
  // its own listener away with it.
  eng::FrameLoop::getInstance()->step();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{2, eng::Vec2(5, 5)}});
  EXPECT_EQ(reached, 1);
}

// An empty list of lines still makes a dialog. The key must leave it attached to the scene, so
// only a touch closes it.
TEST_F(DialogLayerTest, BackKeyOnlyLogs) {
  DialogLayer* dialog = DialogLayer::create({});
  ASSERT_NE(dialog, nullptr);
  scene->addChild(dialog);
  // Must exist before back() is called, or the message would not be captured.
  eng::LogCapture log;
  dialog->back();
  EXPECT_TRUE(log.contains("dialog back key"));
  EXPECT_EQ(dialog->getParent(), scene);
}

}  // namespace
