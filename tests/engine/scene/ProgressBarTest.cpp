/*
 * Checks which part of its sprite a progress bar shows, as a rectangle in fractions of the
 * sprite's size, and what the bar takes over from the sprite it is made with. The percentage is
 * clamped to 0..100 before the rectangle is worked out from it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::Rect;
using eng::Vec2;

class ProgressBarTest : public hvtest::EngineTest {};

TEST_F(ProgressBarTest, VisiblePartByMidpointRateAndClampedPercentage) {
  // Along an axis with rate 1 the size is the percentage and the origin is midpoint * (1 - size);
  // an axis with rate 0 is shown whole. From the right at 25 percent, the origin is 1 * (1 - 0.25)
  // = 0.75 and the width 0.25.
  struct Case {
    const char* name;
    Vec2 midpoint, rate;
    float percentage;
    Rect visible;
  } cases[] = {
      {"from the left, half", {0, 1}, {1, 0}, 50, Rect(0, 0, 0.5f, 1)},
      {"from the right, quarter", {1, 0}, {1, 0}, 25, Rect(0.75f, 0, 0.25f, 1)},
      {"from the middle", {0.5f, 0.5f}, {1, 0}, 50, Rect(0.25f, 0, 0.5f, 1)},
      {"vertical from the bottom", {0, 0}, {0, 1}, 30, Rect(0, 0, 1, 0.3f)},
      {"full", {0, 1}, {1, 0}, 100, Rect(0, 0, 1, 1)},
      {"empty", {0, 1}, {1, 0}, 0, Rect(0, 0, 0, 1)},
      {"above 100 clamps", {0, 1}, {1, 0}, 250, Rect(0, 0, 1, 1)},
      {"below 0 clamps", {1, 0}, {1, 0}, -5, Rect(1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* bar = eng::ProgressBar::create(eng::Sprite::create());
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    EXPECT_GE(bar->getPercentage(), 0);
    EXPECT_LE(bar->getPercentage(), 100);
    Rect f = bar->getVisibleFraction();
    EXPECT_NEAR(f.origin.x, c.visible.origin.x, 1e-5);
    EXPECT_NEAR(f.origin.y, c.visible.origin.y, 1e-5);
    EXPECT_NEAR(f.size.width, c.visible.size.width, 1e-5);
    EXPECT_NEAR(f.size.height, c.visible.size.height, 1e-5);
  }
}

TEST_F(ProgressBarTest, TakesTheSpritesSizeAndCentreAnchor) {
  eng::Sprite* sprite = eng::Sprite::create();
  // The rectangle gives the sprite a size without a texture.
  sprite->setTextureRect(Rect(0, 0, 120, 16));
  auto* bar = eng::ProgressBar::create(sprite);
  EXPECT_EQ(bar->getContentSize(), eng::Size(120, 16));
  EXPECT_EQ(bar->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar->getSprite(), sprite);
  EXPECT_NE(eng::ProgressBar::create(nullptr), nullptr);  // an empty bar, never a crash
}

}  // namespace
