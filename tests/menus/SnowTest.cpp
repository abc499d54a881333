/*
 * Checks the falling snow of the title page and the splash overlay laid over it. Single flakes are
 * moved by calling exe() by hand, one call standing for one frame, which makes fall and sway
 * exact. The page tests instead step the whole menu and look at the flakes among the page's
 * children. Random sizes and phases are pinned by feeding the random source a fixed list.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/widgets/FlipButton.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/Snow.h"
#include "menus/SplashLayer.h"
#include "menus/TitleLayer.h"

namespace {

using SnowTest = MenuFixture;

// Every draw from the game's random source gives the next value of the list, round and round.
void feedRandom(std::vector<uint32_t> values) {
  // The source is stored as a copyable function that outlives this call, so the position sits on
  // the heap, shared by its copies. The list must not be empty, as its size is the divisor below.
  auto index = std::make_shared<size_t>(0);
  eng::Random::getInstance()->setSource([values, index] {
    const uint32_t value = values[*index % values.size()];
    ++*index;
    return value;
  });
}

TEST_F(SnowTest, FlakesFallBySizeAndSwayMoreWhenSmall) {
  struct Case {
    float size;
    float maxSway;
  };
  // The largest sideways step is 0.5 / size: 0.5 / 0.25 = 2 points a frame for the small flake,
  // 0.5 / 0.75 = 2/3 for the big one.
  const Case cases[] = {{0.5f, 1.0f}, {0.25f, 2.0f}, {0.75f, 2.0f / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Snow* flake = Snow::create(c.size);
    ASSERT_NE(flake, nullptr);
    flake->setPosition(300, 500);
    float largest = 0;
    for (int frame = 1; frame <= 360; ++frame) {
      const float x = flake->getPositionX();
      ASSERT_TRUE(flake->exe());
      // Measures the step of one frame, not the distance from the starting x of 300.
      largest = std::max(largest, std::fabs(flake->getPositionX() - x));
    }
    // The fall is size points a frame, so 0.25 drops 90 points to 410. Even 0.75 ends at 230,
    // above the bottom, which is why exe() must return true throughout.
    EXPECT_NEAR(flake->getPositionY(), 500 - 360 * c.size, 1e-2);
    EXPECT_NEAR(largest, c.maxSway, 1e-3);
    // A full turn of the sway brings it back to where it started.
    EXPECT_NEAR(flake->getPositionX(), 300, 1e-2);
  }
}

TEST_F(SnowTest, RandomFlakesTakeOneOfElevenSizesAndAPhase) {
  struct Case {
    uint32_t sizeDraw;
    uint32_t phaseDraw;
    float size;
    int phase;
  };
  // The first draw picks the size and the second the phase, so their order matters. Size is 0.25 +
  // 0.05 * (draw % 11): 16 % 11 = 5 gives 0.5. Phase is draw % 360: 725 gives 5.
  const Case cases[] = {{0, 0, 0.25f, 0}, {10, 359, 0.75f, 359}, {16, 725, 0.5f, 5}};
  for (const Case& c : cases) {
    feedRandom({c.sizeDraw, c.phaseDraw});
    Snow* flake = Snow::create();
    ASSERT_NE(flake, nullptr);
    EXPECT_FLOAT_EQ(flake->getSize(), c.size);
    EXPECT_EQ(flake->getPhase(), c.phase);
  }
}

TEST_F(SnowTest, AFlakeLeavesOnlyOnceBelowTheBottomByItsOwnHeight) {
  openMenu();
  TitleLayer* page = find<TitleLayer>(menu());
  Snow* flake = Snow::create(0.5f);
  page->addChild(flake);
  const float height = flake->getContentSize().height;
  ASSERT_GT(height, 0);
  // At 0.5 a frame the first exe() ends at -height + 0.1 and the flake stays; the second reaches
  // -height - 0.4, where it detaches itself and returns false.
  flake->setPosition(100, -height + 0.6f);
  EXPECT_TRUE(flake->exe());
  EXPECT_EQ(flake->getParent(), page);
  EXPECT_FALSE(flake->exe());
  EXPECT_EQ(flake->getParent(), nullptr);
}

TEST_F(SnowTest, TheTitlePageKeepsAtMostThirtyFlakesAndRefillsAsTheyLeave) {
  openMenu();
  TitleLayer* page = find<TitleLayer>(menu());
  EXPECT_EQ(page->getFlakeCount(), TitleLayer::MAX_FLAKES);
  // Flakes of 0.25 fall through 1136 points in under 80 s, so every first flake leaves.
  size_t fewest = page->getFlakeCount();
  int added = 0;
  // The slowest flake needs 1136 / 0.25 = 4544 frames from the top edge, and this runs 4800.
  for (int frame = 0; frame < 80 * 60; ++frame) {
    const size_t before = page->getFlakeCount();
    stepFrames(1);
    const size_t now = page->getFlakeCount();
    ASSERT_LE(now, TitleLayer::MAX_FLAKES);
    ASSERT_LE(now, before + 1) << "one new flake a frame at most";
    // Counts net growth only: a frame in which one flake leaves and another arrives goes unseen,
    // so the total is a lower bound.
    if (now > before) ++added;
    fewest = std::min(fewest, now);
  }
  EXPECT_LT(fewest, TitleLayer::MAX_FLAKES);
  // About one frame in 30 while there is room.
  EXPECT_GT(added, 20);
}

TEST_F(SnowTest, TheSplashOverlayCoversOnlyTheFirstTitlePage) {
  GameData::getInstance()->setStarting(true);
  openMenu();
  SplashLayer* overlay = find<SplashLayer>(menu());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getLocalZOrder(), 5);
  EXPECT_FALSE(GameData::getInstance()->getStarting());
  // 12 columns of 20 flakes on a 640 x 1136 window, and the splash picture.
  ASSERT_EQ(overlay->getChildrenCount(), 241u);
  // Children run column by column, 20 to a column and 60 points apart, with odd columns raised by
  // 30. Child 20 is column 1, row 0, at (60, 30); child 239 is column 11, row 19, at (660, 19 * 60
  // + 30 = 1170). The picture comes last, at 240.
  eng::Node* flake = overlay->getChildren().at(1);
  EXPECT_EQ(flake->getPosition(), eng::Vec2(0, 60));
  // The overlay's flakes have a picture of their own; the falling snow keeps the small one.
  ASSERT_EQ(flake->getChildrenCount(), 1u);
  EXPECT_EQ(pictureOf(dynamic_cast<eng::Sprite*>(flake->getChildren().at(0))), "splash_snow.png");
  int falling = 0;
  for (eng::Node* child : find<TitleLayer>(menu())->getChildren()) {
    if (dynamic_cast<Snow*>(child) == nullptr) continue;
    ++falling;
    ASSERT_EQ(child->getChildrenCount(), 1u);
    EXPECT_EQ(pictureOf(dynamic_cast<eng::Sprite*>(child->getChildren().at(0))),
              "common_white_snow.png");
  }
  EXPECT_EQ(falling, int(TitleLayer::MAX_FLAKES));
  EXPECT_EQ(overlay->getChildren().at(20)->getPosition(), eng::Vec2(60, 30));
  EXPECT_EQ(overlay->getChildren().at(239)->getPosition(), eng::Vec2(660, 1170));
  auto* splash = dynamic_cast<eng::Sprite*>(overlay->getChildren().at(240));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(pictureOf(splash), "splash.png");

  stepSeconds(1.4f);
  EXPECT_EQ(splash->getOpacity(), 255);
  // The flakes burst away and remove themselves; the picture fades and stays, transparent.
  stepSeconds(1.0f);
  EXPECT_EQ(overlay->getChildrenCount(), 1u);
  EXPECT_EQ(splash->getOpacity(), 0);

  // The first opening cleared the starting flag, so this menu still has an overlay, but an empty
  // one.
  openMenu();
  SplashLayer* second = find<SplashLayer>(menu());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getChildrenCount(), 0u);
}

TEST_F(SnowTest, SnowStopsWhereItIsWhileTheTitleIsBehind) {
  openMenu();
  TitleLayer* page = find<TitleLayer>(menu());
  tap(page->getCards().at(2));
  stepSeconds(0.4f);
  std::vector<eng::Vec2> before;
  for (eng::Node* child : page->getChildren()) {
    if (dynamic_cast<Snow*>(child) != nullptr) before.push_back(child->getPosition());
  }
  stepSeconds(1.0f);
  size_t index = 0;
  for (eng::Node* child : page->getChildren()) {
    if (dynamic_cast<Snow*>(child) == nullptr) continue;
    // Catches a flake added meanwhile before it reads past the end of the list; the count after
    // the loop catches one that left.
    ASSERT_LT(index, before.size());
    EXPECT_EQ(child->getPosition(), before[index++]);
  }
  EXPECT_EQ(index, before.size());
}

}  // namespace
