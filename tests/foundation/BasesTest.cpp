/*
 * Checks the shared scene and dialog bases by sending keys and touches through the global input
 * dispatcher and watching what small counting subclasses and listeners receive. The scene base is
 * seen to add a banner picture and to turn the Back key into a call of back(), and the dialog base
 * to hold touches off whatever lies behind it. The last test covers the static helper that
 * switches opacity cascading for a tree of nodes. Picture files and the scene the nodes are added
 * to come from the widget fixture.
 */
#include <gtest/gtest.h>

#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "foundation/BaseScene.h"
#include "foundation/ModalLayer.h"
#include "foundation/ViewPoint.h"
#include "foundation/WidgetScene.h"

namespace {

class CountingScene : public BaseScene {
 public:
  static CountingScene* create() { return eng::createAutoreleased<CountingScene>(); }
  void back() override { ++backs; }
  int backs = 0;
};

class CountingDialog : public ModalLayer {
 public:
  static CountingDialog* create() { return eng::createAutoreleased<CountingDialog>(); }
  void back() override {}
};

class Bases : public WidgetScene {
 protected:
  eng::InputDispatcher* input() { return eng::InputDispatcher::getInstance(); }
};

TEST_F(Bases, SceneLaysTheSideBannerAndTurnsTheBackKeyIntoBack) {
  // The picture has to exist before the scene is created, because the banner is the one child the
  // scene is expected to have right afterwards.
  writePicture("common_side_banner.png", 900, 1136, {10, 10, 10, 255});
  CountingScene* layer = CountingScene::create();
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  eng::Node* banner = layer->getChildren().at(0);
  EXPECT_EQ(banner->getLocalZOrder(), 500);
  EXPECT_EQ(banner->getPosition(), ViewPoint::center(0, 0));

  // Back acts on the key's release: the press leaves the count at 0 and the release makes it 1.
  input()->dispatchKey(eng::KeyCode::Back, true);
  EXPECT_EQ(layer->backs, 0);
  input()->dispatchKey(eng::KeyCode::Back, false);
  EXPECT_EQ(layer->backs, 1);
  // Releasing another key must not count, so the total of 2 below comes from the second Back
  // alone.
  input()->dispatchKey(eng::KeyCode::Enter, false);
  input()->dispatchKey(eng::KeyCode::Back, false);
  EXPECT_EQ(layer->backs, 2);

  // Without its picture the scene still works.
  eng::TextureCache::getInstance()->removeAllTextures();
  // The texture cache was emptied first; otherwise a cached copy could hide that the file is gone.
  std::filesystem::remove(root / "common_side_banner.png");
  EXPECT_NE(CountingScene::create(), nullptr);
}

TEST_F(Bases, DialogSwallowsEveryTouch) {
  int behind = 0;
  eng::Node* screen = eng::Node::create();
  scene->addChild(screen);
  eng::TouchListener* underneath = eng::TouchListener::create();
  underneath->onTouchBegan = [&behind](eng::Touch*, eng::Event*) {
    ++behind;
    // This listener would claim the touch, so a count of 0 can only mean that the touch never got
    // to it.
    return true;
  };
  input()->addListener(underneath, screen);

  CountingDialog* dialog = CountingDialog::create();
  scene->addChild(dialog);
  // Two opposite corners and the centre of the 640 x 1136 design area, to show that the dialog
  // covers the whole screen.
  for (eng::Vec2 point : {eng::Vec2(5, 5), eng::Vec2(320, 568), eng::Vec2(639, 1135)}) {
    input()->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, point}});
    input()->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, point}});
  }
  EXPECT_EQ(behind, 0);

  // With the dialog gone the same listener gets its touch, which proves that the earlier 0 was the
  // dialog's doing and not a listener that did not work.
  dialog->removeFromParent();
  input()->dispatchTouches(eng::InputDispatcher::Phase::Began, {{2, eng::Vec2(5, 5)}});
  EXPECT_EQ(behind, 1);
}

TEST_F(Bases, CascadeSwitchReachesTheWholeSubtree) {
  eng::Node* top = eng::Node::create();
  eng::Node* child = eng::Node::create();
  eng::Node* grandchild = eng::Node::create();
  child->addChild(grandchild);
  top->addChild(child);
  // Switching on is checked at the deepest node and switching off at the middle one, so the helper
  // has to go down through the levels in both directions.
  ModalLayer::_setCascadeOpacityEnabled(top, true);
  EXPECT_TRUE(grandchild->isCascadeOpacityEnabled());
  ModalLayer::_setCascadeOpacityEnabled(top, false);
  EXPECT_FALSE(child->isCascadeOpacityEnabled());
}

}  // namespace
