/*
 * Checks two effects that run on the game layer and remove themselves: the boss banner and the
 * skill cut-in. Each test creates an effect, starts it, and moves the stage on with stepSeconds(),
 * looking at positions, scales and opacity at chosen moments. The steps add up, so a time in a
 * test is the sum of all steps before it. Removal is seen as a null parent.
 */
#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "foundation/widgets/FollowSprite.h"
#include "stage/effects/BossAnimation.h"
#include "stage/effects/SkillAnimation.h"
#include "stage/enemies/EnemyStage.h"

namespace {

// Opens a stage on normal difficulty for each test and offers two helpers for looking into an
// effect's nodes.
class BannerAndCutInTest : public EnemyStage {
 protected:
  void SetUp() override {
    EnemyStage::SetUp();
    open(Util::DIFFICULT_NORMAL);
    // Play goes on under the effects; a stopped stage keeps the layout out of the way.
    stage->setStageState(StageScene::BOSS_DEFEATED);
  }
  // Looks at direct children only; a FollowSprite deeper in the tree is not counted.
  static int followers(eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += dynamic_cast<FollowSprite*>(child) ? 1 : 0;
    return n;
  }
  // The cache hands out one texture per name, so comparing pointers is enough to tell which
  // picture a sprite shows.
  static eng::Texture* picture(const char* name) {
    return eng::TextureCache::getInstance()->addImage(name);
  }
};

TEST_F(BannerAndCutInTest, BannerShowsTheBossPortraitAndIsGoneAfterItsRun) {
  // Held here too, so it can be asked about after it has removed itself.
  eng::RefPtr<BossAnimation> banner(BossAnimation::create(2));
  stage->getGameLayer()->addChild(banner.get(), 5);
  banner->start();
  EXPECT_EQ(banner->getPortrait()->getTexture(), picture("game_boss2.png"));
  EXPECT_EQ(followers(banner->getBack()), 2);
  // The portrait starts enlarged and has shrunk to its normal size by the 2 second check.
  EXPECT_EQ(banner->getPortrait()->getScale(), 1.4f);

  stepSeconds(2.0f);
  EXPECT_EQ(banner->getPortrait()->getScale(), 1.0f);
  EXPECT_EQ(banner->getPortrait()->getOpacity(), 255);
  EXPECT_GT(banner->getBack()->getOpacity(), 0);
  EXPECT_EQ(banner->getBottomLabel()->getOpacity(), 255);
  EXPECT_GT(banner->getTopLabel()->getPosition().y, ViewPoint::center(0, 568).y);

  stepSeconds(2.1f);  // 4.1 s: the labels have faded out, still blinking
  EXPECT_EQ(banner->getBottomLabel()->getOpacity(), 0);
  EXPECT_EQ(banner->getTopLabel()->getOpacity(), 0);
  // The colour is compared even though the labels are already transparent: the blink runs on its
  // own, beside the fade.
  const eng::Color3B blink = banner->getTopLabel()->getColor();
  stepSeconds(0.45f);  // 4.55 s
  EXPECT_NE(banner->getTopLabel()->getColor(), blink);
  EXPECT_NE(banner->getParent(), nullptr);

  // Still on its parent at 4.55 s and gone at 4.65 s, so the run ends between the two.
  stepSeconds(0.1f);  // 4.65 s
  EXPECT_EQ(banner->getParent(), nullptr);
}

TEST_F(BannerAndCutInTest, BannerLabelsSlideApartOverTheEdges) {
  BossAnimation* banner = BossAnimation::create(0);
  stage->getGameLayer()->addChild(banner, 5);
  // Both positions are read before start(), since the slide is measured from where the labels were
  // laid out.
  const eng::Vec2 bottom = banner->getBottomLabel()->getPosition();
  const eng::Vec2 top = banner->getTopLabel()->getPosition();
  banner->start();
  // Late enough for the slide to be over and early enough for the banner to be still in place, so
  // the plain pointer is still good. The labels move the same 652 units, one down and one up.
  stepSeconds(4.05f);
  EXPECT_NEAR(banner->getBottomLabel()->getPosition().y, bottom.y - 652.0f, 0.01f);
  EXPECT_NEAR(banner->getTopLabel()->getPosition().y, top.y + 652.0f, 0.01f);
}

TEST_F(BannerAndCutInTest, CutInPicturesByCharacter) {
  struct Row {
    Util::PLAYER character;
    const char* eye;
  };
  const Row rows[] = {
      {Util::PLAYER_NAR, "skill_animation_f700.png"},
      {Util::PLAYER_ERI, "skill_animation_f701.png"},
      {Util::PLAYER_LUC, "skill_animation_f750.png"},
      {Util::PLAYER_MIK, "skill_animation_.png"},
      {Util::PLAYER_OX, nullptr},
      {Util::PLAYER_GAV, nullptr},
  };
  for (const Row& row : rows) {
    SkillAnimation* cutIn = SkillAnimation::create(row.character);
    eng::Node* container = cutIn->getContainer();
    auto* eye = static_cast<eng::Sprite*>(container->getChildByName("eye"));
    ASSERT_NE(eye, nullptr);
    // The null name is handled here, as picture() would pass it on to the texture cache.
    EXPECT_EQ(eye->getTexture(), row.eye ? picture(row.eye) : nullptr) << row.character;
    auto* bg = static_cast<eng::Sprite*>(container->getChildByName("bg"));
    EXPECT_EQ(bg->getTexture(), picture("skill_animation_bg.png"));
    // The container has no size of its own; it must take the background's.
    EXPECT_EQ(container->getContentSize(), bg->getContentSize());
    EXPECT_NE(container->getChildByName("bar"), nullptr);
  }
}

TEST_F(BannerAndCutInTest, CutInSlidesInHoldsAndIsGoneAfterItsRun) {
  eng::RefPtr<SkillAnimation> cutIn(SkillAnimation::create(Util::PLAYER_ERI));
  stage->getGameLayer()->addChild(cutIn.get(), 5);
  cutIn->start();
  eng::Node* container = cutIn->getContainer();
  eng::Node* eye = container->getChildByName("eye");
  EXPECT_EQ(followers(container), 2);
  EXPECT_EQ(eye->getPosition(), eng::Vec2(-100.0f, 0.0f));
  EXPECT_EQ(eye->getScale(), 1.3f);

  // By half a second the eye has covered its 100 units and shrunk from 1.3 to 1. The comparisons
  // are exact, so the movement has to finish on its target and not just near it.
  stepSeconds(0.5f);
  EXPECT_EQ(container->getOpacity(), 255);
  EXPECT_EQ(eye->getPosition(), eng::Vec2(0.0f, 0.0f));
  EXPECT_EQ(eye->getScale(), 1.0f);
  EXPECT_EQ(container->getPosition(), ViewPoint::center(0, 0));

  // The container moves and fades at the same time, and is still attached while it does so.
  stepSeconds(0.6f);  // 1.1 s: on its way out to the left
  EXPECT_LT(container->getOpacity(), 255);
  EXPECT_LT(container->getPosition().x, ViewPoint::center(0, 0).x);
  EXPECT_NE(cutIn->getParent(), nullptr);

  // The RefPtr keeps the cut-in alive past its removal, so its parent can still be asked for.
  stepSeconds(0.15f);  // 1.25 s
  EXPECT_EQ(cutIn->getParent(), nullptr);
}

}  // namespace
