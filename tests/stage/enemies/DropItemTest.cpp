/*
 * Checks dropped items by stepping exe() directly through burst, fall, pickup and removal. An item
 * takes its burst from random draws while it is being created, so a test scripts the draws first
 * and creates the item second. exe() answers true on the step that finishes the item, whether it
 * was collected or left through the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/HeartItem.h"
#include "stage/actors/SkillItem.h"
#include "stage/enemies/EnemyStage.h"

namespace {

class DropItemTest : public EnemyStage {
 protected:
  void SetUp() override {
    EnemyStage::SetUp();
    open(Util::DIFFICULT_NORMAL);
    // Out of the way of the items unless a test moves it.
    playerAt(eng::Vec2{600.0f, 300.0f});
  }
  DropItem* heart(eng::Vec2 at) {
    DropItem* item = HeartItem::create(eng::Sprite::create("game_mini_heart_icon.png"), at, stage);
    stage->addDropItem(item);
    return item;
  }
  DropItem* skill(eng::Vec2 at) {
    DropItem* item = SkillItem::create(eng::Sprite::create("game_mini_skill_icon.png"), at, stage);
    stage->addDropItem(item);
    return item;
  }
};

TEST_F(DropItemTest, BurstDirectionComesFromFourDrawsInOrder) {
  struct Row {
    std::vector<uint32_t> draws;
    eng::Vec2 velocity;
  };
  // Draws one and three set the size of x and y, draws two and four their signs. The rows fit a
  // remainder by 5 for the size and an odd draw for positive: 9, 2, 2, 7 gives 4, negative, 2,
  // positive, hence (-4, 2).
  const Row rows[] = {
      {{4, 1, 3, 0}, {4.0f, -3.0f}},
      {{9, 2, 2, 7}, {-4.0f, 2.0f}},
      {{0, 0, 0, 0}, {0.0f, 0.0f}},
  };
  for (const Row& row : rows) {
    scriptDraws(row.draws);
    DropItem* item = heart(eng::Vec2{300.0f, 700.0f});
    EXPECT_EQ(drawsTaken(), 4);
    EXPECT_EQ(item->getVelocity(), row.velocity);
  }
}

TEST_F(DropItemTest, ItemWithoutBurstWaitsNineteenFramesThenFallsFasterThenSteadily) {
  scriptDraws({0});
  const eng::Vec2 start{300.0f, 900.0f};
  DropItem* item = heart(start);
  for (int f = 1; f <= 19; ++f) ASSERT_FALSE(item->exe());
  EXPECT_EQ(item->getPos(), start);
  struct Fall {
    int tick;
    float drop;
  };
  float y = start.y;
  for (const Fall fall : {Fall{20, 10.0f}, Fall{21, 9.9f}, Fall{99, 2.1f}, Fall{100, 2.0f},
                          Fall{101, 2.0f}, Fall{150, 2.0f}}) {
    // Steps up to the tick before the measured one and keeps y current, so the drop below covers a
    // single step. The drop is 10 at tick 20 and loses 0.1 a tick, which leaves 2.1 at tick 99,
    // then stays at 2.
    while (item->getTick() < fall.tick - 1) {
      item->exe();
      y = item->getPos().y;
    }
    item->exe();
    EXPECT_NEAR(y - item->getPos().y, fall.drop, 1e-4) << "tick " << fall.tick;
    EXPECT_EQ(item->getPos().x, start.x);
    y = item->getPos().y;
  }
  EXPECT_EQ(item->getPosition(), item->getPos());
}

TEST_F(DropItemTest, LargestBurstCarriesAboutSixtyFourPoints) {
  scriptDraws({4, 1, 4, 1});
  const eng::Vec2 start{300.0f, 900.0f};
  DropItem* item = heart(start);
  for (int f = 0; f < 19; ++f) item->exe();
  // The first step moves the full 4 and each later one 0.98 of the step before; summed over 19
  // steps that is about 63.8.
  const double reach = 4 * (1 - std::pow(0.98, 19)) / 0.02;
  EXPECT_NEAR(item->getPos().x - start.x, reach, 1e-3);
  EXPECT_NEAR(item->getPos().y - start.y, reach, 1e-3);
}

TEST_F(DropItemTest, CollectedByTheCharactersDrawnSquareOnce) {
  BasePlayer* player = stage->getPlayer();
  const eng::Rect square = player->getDropItemHitRect();
  scriptDraws({0});
  // Totals run on from row to row: the skill row still expects 200 heart points, so the first item
  // must have been credited just once.
  struct Row {
    bool isHeart;
    int heart;
    int skill;
  };
  for (const Row row : {Row{true, 200, 0}, Row{false, 200, 1000}}) {
    // Its half box 5 points above the square, so the first fall of 10 points brings it in.
    DropItem* item = row.isHeart ? heart(eng::Vec2{}) : skill(eng::Vec2{});
    const float halfBox = item->getContentSize().height / 4;
    item->setPos(eng::Vec2{square.getMidX(), square.getMaxY() + halfBox + 5.0f});
    for (int f = 0; f < 19; ++f) ASSERT_FALSE(item->exe());
    EXPECT_TRUE(item->exe());
    EXPECT_EQ(stage->getHeartPoint(), row.heart);
    EXPECT_EQ(stage->getSkillPoint(), row.skill);
  }
}

TEST_F(DropItemTest, ItemsLeaveThroughTheWindowBottomButMayRiseAboveItsTop) {
  scriptDraws({4, 1, 4, 1});  // up and to the right
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  DropItem* high = skill(eng::Vec2{300.0f, window.getMaxY() + 10.0f});
  for (int f = 0; f < 19; ++f) EXPECT_FALSE(high->exe());
  EXPECT_GT(high->getPos().y, window.getMaxY() + 60.0f);

  scriptDraws({0});
  DropItem* low = heart(eng::Vec2{300.0f, window.getMinY() + 30.0f});
  bool removed = false;
  // The cap of 60 steps ends the loop even if the item is never removed.
  for (int f = 0; f < 60 && !removed; ++f) removed = low->exe();
  EXPECT_TRUE(removed);
  EXPECT_LT(low->getHitRect().getMaxY(), window.getMinY());
  EXPECT_EQ(stage->getHeartPoint(), 0);  // left the area, not collected
}

TEST_F(DropItemTest, ItemsIgnoreHits) {
  DropItem* item = heart(eng::Vec2{300.0f, 700.0f});
  EXPECT_TRUE(item->addDamage(1000));
}

}  // namespace
