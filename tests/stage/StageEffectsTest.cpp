#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "stage/StageFixture.h"
#include "stage/effects/FullAnimation.h"
#include "stage/effects/SkillWindow.h"

namespace {

class StageEffects : public StageFixture {};

// The banner counts play frames: not while paused, and it closes on exactly the last one.
TEST_F(StageEffects, BannerCountsDownWithPlayAndClosesOnItsLastFrame) {
  ASSERT_NE(openStage(), nullptr);
  SkillWindow* banner = stage->getSkillWindow();
  stage->showDialog("サウザンドハリケーン", 40);
  EXPECT_EQ(banner->getLabel()->getString(), "サウザンドハリケーン");
  stepFrames(39);
  EXPECT_EQ(banner->getFramesLeft(), 1);
  EXPECT_GT(banner->getBack()->getScaleY(), 0.99f);

  stage->pressPauseButton(nullptr);
  stepFrames(10);
  EXPECT_EQ(banner->getFramesLeft(), 1);
  stage->pressPauseButton(nullptr);

  stepFrames(1);
  EXPECT_EQ(banner->getFramesLeft(), 0);
  stepSeconds(0.4f);
  EXPECT_LT(banner->getBack()->getScaleY(), 0.01f);
  EXPECT_EQ(banner->getLabel()->getOpacity(), 0);
}

TEST_F(StageEffects, BannerShownForZeroFramesStaysUntilTheNextShow) {
  ASSERT_NE(openStage(), nullptr);
  SkillWindow* banner = stage->getSkillWindow();
  stage->showDialog("衝撃波", 0);
  stepSeconds(1.0f);
  EXPECT_LT(banner->getFramesLeft(), 0);
  EXPECT_GT(banner->getBack()->getScaleY(), 0.99f);
  EXPECT_EQ(banner->getLabel()->getOpacity(), 255);
}

TEST_F(StageEffects, GlowStartsOnceAndRestartsAfterAStop) {
  ASSERT_NE(openStage(), nullptr);
  FullAnimation* glow = stage->getSkillGlow();
  eng::Sprite* blink = glow->getSprites()[0];
  EXPECT_EQ(blink->getOpacity(), 0);
  // The blink starts with its fade-out, so the glow appears after 0.5 s and fades in.
  glow->start();
  stepSeconds(0.6f);
  const uint8_t fadingIn = blink->getOpacity();
  EXPECT_GT(fadingIn, 0);
  EXPECT_LT(fadingIn, 255);
  glow->start();  // already running: the blink goes on where it was
  stepFrames(1);
  EXPECT_GT(blink->getOpacity(), fadingIn);
  glow->stop();
  EXPECT_EQ(blink->getOpacity(), 0);
  EXPECT_EQ(blink->getNumberOfRunningActions(), 0u);
  glow->start();
  EXPECT_EQ(blink->getNumberOfRunningActions(), 1u);
}

}  // namespace
