#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "foundation/WidgetScene.h"
#include "foundation/widgets/FollowSprite.h"
#include "foundation/widgets/ScaleEffect.h"

namespace {

class SpriteEffects : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    writePicture("face.png", 40, 20, {250, 120, 0, 255});
    target = eng::Sprite::create("face.png");
    scene->addChild(target);
  }

  FollowSprite* follower() {
    FollowSprite* f = FollowSprite::create();
    f->setSpriteFrame(target->getSpriteFrame());
    scene->addChild(f);
    return f;
  }
  void frame() { eng::FrameLoop::getInstance()->step(); }

  eng::Sprite* target = nullptr;
};

TEST_F(SpriteEffects, ScaleFollowClosesAFractionOfTheGapEachFrame) {
  FollowSprite* slow = follower();
  slow->setScaleFollowUpTarget(target, 30);
  FollowSprite* exact = follower();
  exact->setScaleFollowUpTarget(target, 0.5f);  // below 1 acts as 1
  target->setScale(2);
  frame();
  EXPECT_FLOAT_EQ(slow->getScale(), 1 + 1.0f / 30);
  EXPECT_FLOAT_EQ(exact->getScale(), 2);
  frame();
  float gap = 1 - 1.0f / 30;
  EXPECT_FLOAT_EQ(slow->getScale(), 1 + 1.0f / 30 + gap / 30);
  EXPECT_LT(slow->getScale(), 2);
  EXPECT_FALSE(slow->isScaleReached());
}

TEST_F(SpriteEffects, PositionFollowAndSnap) {
  target->setPosition(10, 20);
  FollowSprite* f = follower();
  f->setFollowTarget(target, 2, 1);
  EXPECT_EQ(f->getPosition(), eng::Vec2(10, 20));
  target->setPosition(110, 20);
  frame();
  EXPECT_EQ(f->getPosition(), eng::Vec2(60, 20));
  frame();
  EXPECT_EQ(f->getPosition(), eng::Vec2(85, 20));
}

TEST_F(SpriteEffects, OpacityIsCopiedTimesTheRatioWithoutLag) {
  struct Case {
    uint8_t targetOpacity;
    float ratio;
    uint8_t shown;
  };
  const Case cases[] = {{255, 0.35f, 89},
                        {255, 0.2f, 51},
                        {0, 0.2f, 0},
                        // Above full the copy saturates instead of wrapping to a faint one.
                        {200, 2.0f, 255},
                        {255, -1.0f, 0}};
  for (const Case& c : cases) {
    target->setOpacity(c.targetOpacity);
    FollowSprite* f = follower();
    f->setOpacityFollowUpTarget(target, c.ratio);
    EXPECT_EQ(f->getOpacity(), c.shown) << int(c.targetOpacity) << " x " << c.ratio;
  }

  target->setOpacity(255);
  FollowSprite* f = follower();
  f->setOpacityFollowUpTarget(target, 0.2f);
  for (int value : {200, 100, 0}) {
    target->setOpacity(static_cast<uint8_t>(value));
    frame();
    EXPECT_EQ(f->getOpacity(), static_cast<uint8_t>(value * 0.2f));
  }
}

TEST_F(SpriteEffects, FollowerOfAGoneTargetRemovesItself) {
  eng::RefPtr<FollowSprite> kept(follower());
  kept->setScaleFollowUpTarget(target, 4);
  eng::RefPtr<FollowSprite> untargeted(follower());
  untargeted->setOpacityFollowUpTarget(nullptr, 1);
  target->removeFromParent();
  frame();  // the target dies with the frame's autorelease pool
  EXPECT_EQ(untargeted->getParent(), nullptr);
  frame();
  EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(SpriteEffects, PopLiesOverTheSpriteGrowsFadesAndGoes) {
  target->setAnchorPoint(eng::Vec2(0, 0));
  target->setPosition(100, 100);
  target->setLocalZOrder(3);
  ScaleEffect::setScaleEffect(0.3f, target, eng::Vec2(0.5f, 0.5f), 1.4f);
  ASSERT_EQ(scene->getChildrenCount(), 2u);
  auto* copy = static_cast<eng::Sprite*>(scene->getChildren().at(1));
  EXPECT_EQ(copy->getPosition(), eng::Vec2(120, 110));
  EXPECT_EQ(copy->getLocalZOrder(), 4);
  EXPECT_EQ(copy->getBoundingBox(), target->getBoundingBox());
  step(0.15f);
  EXPECT_GT(copy->getScale(), 1.0f);
  EXPECT_LT(copy->getOpacity(), 255);
  EXPECT_EQ(target->getScale(), 1.0f);
  step(0.16f);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(scene->getChildren().at(0), target);
}

}  // namespace
