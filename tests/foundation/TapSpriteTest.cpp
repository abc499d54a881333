#include <gtest/gtest.h>

#include "foundation/WidgetScene.h"
#include "foundation/widgets/TapSprite.h"

namespace {

class TapSpriteTest : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    writePicture("button.png", 100, 40, {200, 0, 0, 255});
    writePicture("button_on.png", 100, 40, {0, 200, 0, 255});
    button = TapSprite::create("button.png", "button_on.png");
    button->setPosition(200, 300);
    button->setBeganCallback([this](eng::Ref* sender) {
      ++began;
      EXPECT_EQ(sender, button);
    });
    button->setEndedCallback([this](eng::Ref* sender) {
      ++ended;
      EXPECT_EQ(sender, button);
    });
    scene->addChild(button);
  }

  // Points relative to the button's centre.
  eng::Vec2 at(float dx, float dy) const { return eng::Vec2(200 + dx, 300 + dy); }
  bool down(eng::Touch& t) { return button->touchBegan(&t, nullptr); }
  bool move(eng::Touch& t, eng::Vec2 p) {
    t.moveTo(p);
    return button->touchMoved(&t, nullptr);
  }
  bool up(eng::Touch& t) { return button->touchEnded(&t, nullptr); }
  std::string look() const { return pictureOf(button); }

  TapSprite* button = nullptr;
  int began = 0;
  int ended = 0;
};

TEST_F(TapSpriteTest, CallbacksRunAtTheNextActionStepNotInsideTheHandler) {
  eng::Touch finger(1, at(0, 0));
  EXPECT_TRUE(down(finger));
  EXPECT_TRUE(up(finger));
  EXPECT_EQ(began, 0);
  EXPECT_EQ(ended, 0);
  step(0);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(TapSpriteTest, SlidingOutAndBackStillReleasesOnce) {
  eng::Touch finger(1, at(0, 0));
  ASSERT_TRUE(down(finger));
  EXPECT_EQ(look(), "button_on.png");
  EXPECT_TRUE(move(finger, at(80, 0)));
  EXPECT_EQ(look(), "button.png");
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(move(finger, at(10, 5)));
  EXPECT_EQ(look(), "button_on.png");
  EXPECT_TRUE(up(finger));
  step(0);
  step(0);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(look(), "button.png");
}

TEST_F(TapSpriteTest, LiftingOutsideRunsNoRelease) {
  eng::Touch finger(1, at(0, 0));
  ASSERT_TRUE(down(finger));
  move(finger, at(0, 30));
  EXPECT_TRUE(up(finger));
  step(0);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(look(), "button.png");
  EXPECT_EQ(button->getOwnedTouchId(), TapSprite::NO_TOUCH);
}

TEST_F(TapSpriteTest, SecondFingerTakesOwnership) {
  eng::Touch first(1, at(0, 0));
  eng::Touch second(2, at(5, 5));
  ASSERT_TRUE(down(first));
  ASSERT_TRUE(down(second));
  EXPECT_FALSE(move(first, at(90, 0)));
  EXPECT_TRUE(button->isPressed());
  EXPECT_FALSE(up(first));
  EXPECT_TRUE(up(second));
  step(0);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(began, 2);
}

TEST_F(TapSpriteTest, HiddenButtons) {
  eng::Touch finger(1, at(0, 0));
  ASSERT_TRUE(down(finger));
  button->setVisible(false);
  EXPECT_TRUE(move(finger, at(90, 0)));
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(up(finger));
  step(0);
  EXPECT_EQ(ended, 1);

  eng::Touch later(2, at(0, 0));
  EXPECT_FALSE(down(later));
}

TEST_F(TapSpriteTest, CancelledTouchEndsThePressWithoutRelease) {
  eng::Touch finger(1, at(0, 0));
  ASSERT_TRUE(down(finger));
  EXPECT_TRUE(button->touchCancelled(&finger, nullptr));
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(look(), "button.png");
  // The platform reuses the id: a later touch with it must not finish the old press.
  eng::Touch reused(1, at(0, 0));
  EXPECT_FALSE(move(reused, at(1, 1)));
  EXPECT_FALSE(up(reused));
  step(0);
  EXPECT_EQ(ended, 0);
  eng::Touch other(3, at(0, 0));
  EXPECT_FALSE(button->touchCancelled(&other, nullptr));
}

TEST_F(TapSpriteTest, BoxInWholePoints) {
  button->setContentSize(eng::Size(99.7f, 40.2f));
  EXPECT_EQ(button->getRect(), eng::Rect(151, 280, 99, 40));
  // Node space starts at the bottom-left corner of the content box.
  eng::Vec2 corner = button->convertToWorldSpace(eng::Vec2(0, 0));
  eng::Touch outside(1, corner + eng::Vec2(99.5f, 10));
  EXPECT_FALSE(down(outside));
  eng::Touch edge(2, corner + eng::Vec2(99, 40));
  EXPECT_TRUE(down(edge));
}

TEST_F(TapSpriteTest, PicturesAndFaces) {
  TapSprite* plain = TapSprite::create("button.png");
  scene->addChild(plain);
  plain->setPosition(50, 50);
  eng::Touch finger(1, eng::Vec2(50, 50));
  ASSERT_TRUE(plain->touchBegan(&finger, nullptr));
  EXPECT_EQ(pictureOf(plain), "button.png");

  TapSprite* missing = TapSprite::create("no_such_picture.png", "no_such_picture_on.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getContentSize(), eng::Size(0, 0));

  writePicture("other.png", 60, 60, {0, 0, 200, 255});
  button->setTexture("other.png");
  EXPECT_EQ(look(), "other.png");
  EXPECT_EQ(button->getContentSize(), eng::Size(60, 60));
  eng::Touch press(2, at(0, 0));
  ASSERT_TRUE(down(press));
  EXPECT_EQ(look(), "button_on.png");
  up(press);
  EXPECT_EQ(look(), "other.png");
  button->setTexture("button.png", "");
  ASSERT_TRUE(down(press));
  EXPECT_EQ(look(), "button.png");
}

}  // namespace
