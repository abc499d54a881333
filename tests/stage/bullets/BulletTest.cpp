/*
 * Checks the rules of the plain bullet: its age limit, sizes, speed changes, the window edge and
 * what each side may hit. A test builds a stage, places a bullet at a known distance from its
 * target and calls exe() by hand, reading the outcome from the return value and from the hits,
 * damage or HP of the target. Many of the distances sit right at a limit, so they depend on a hit
 * box half the size of the drawn picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Bullet.h"
#include "stage/bullets/BulletStage.h"

using hvtest::square;
using hvtest::TestEnemy;

namespace {

using Bullets = BulletStage;

// A bullet with no speed and a multiplier of 1, so only contact or age can end it. Its power is
// 10. The default 4 pixels are drawn 16 wide and give a hit box of 8, reaching 4 to each side.
Bullet* still(StageScene* stage, eng::Vec2 at, Bullet::BulletType side, float side_px = 4.0f) {
  Bullet* bullet = Bullet::create(square(side_px), at, 0.0f, 0.0f, 1.0f, 10, stage);
  bullet->setBulletType(side);
  return bullet;
}

}  // namespace

TEST_F(Bullets, PlainBulletLivesTwelveHundredSteps) {
  buildStage();
  eng::RefPtr<Bullet> bullet(still(stage, openSpot(), Bullet::MINE_SHOT));
  // The bullet survives every step up to and including the maximum age and goes on the one after
  // it.
  for (int step = 1; step <= Bullet::MAX_AGE; ++step) ASSERT_FALSE(bullet->exe()) << step;
  EXPECT_TRUE(bullet->exe());
  EXPECT_EQ(bullet->getAge(), Bullet::MAX_AGE + 1);
}

TEST_F(Bullets, CreateFormsSetSizeAndDefaults) {
  buildStage();
  const eng::Vec2 at = openSpot();
  eng::RefPtr<Bullet> plain(Bullet::create(square(8.0f), at, 1.0f, 2.0f, 0.97f, 5, stage));
  EXPECT_EQ(plain->getBulletType(), Bullet::ENEMY_SHOT);
  // This form draws the picture at 4 times its size and takes that as the content size: 8 x 4 =
  // 32, with a hit box of half that.
  EXPECT_FLOAT_EQ(plain->getContentSize().width, 32.0f);
  EXPECT_FLOAT_EQ(plain->getSprite()->getScale(), 4.0f);
  EXPECT_FLOAT_EQ(plain->getHitRect().size.width, 16.0f);

  eng::RefPtr<Bullet> accelerated(
      Bullet::create(square(8.0f), at, 0.0f, 0.0f, 0.5f, -0.25f, 5, stage));
  // The form with an acceleration keeps the unscaled 8 as its content size, so its hit box shrinks
  // to 4 although the picture is drawn just as large.
  EXPECT_FLOAT_EQ(accelerated->getContentSize().width, 8.0f);
  EXPECT_FLOAT_EQ(accelerated->getHitRect().size.width, 4.0f);  // an eighth of the drawn 32
  accelerated->setBulletType(Bullet::MINE_SHOT);
  accelerated->exe();
  accelerated->exe();
  accelerated->exe();
  // Moves by the velocity first, then accelerates: 0 + 0.5 + 1.0 after three steps.
  EXPECT_FLOAT_EQ(accelerated->getPos().x, at.x + 1.5f);
  EXPECT_FLOAT_EQ(accelerated->getVelocity().x, 1.5f);
}

TEST_F(Bullets, MultiplierActsOnTheFirstFortySteps) {
  buildStage();
  struct Case {
    float multiplier;
    float expected;
  };
  // A multiplier of 1 leaves the speed at 2.0, while 0.97 brings it down to about 0.59 in forty
  // steps. The 41st step must change neither.
  for (const Case c : {Case{1.0f, 2.0f}, Case{0.97f, 2.0f * std::pow(0.97f, 40.0f)}}) {
    eng::RefPtr<Bullet> bullet(
        Bullet::create(square(4.0f), openSpot(), 0.0f, 2.0f, c.multiplier, 1, stage));
    bullet->setBulletType(Bullet::MINE_SHOT);
    bullet->setPosition(bullet->getPos());
    for (int i = 0; i < 40; ++i) bullet->exe();
    EXPECT_NEAR(bullet->getVelocity().y, c.expected, 1e-4) << c.multiplier;
    const float after40 = bullet->getVelocity().y;
    bullet->exe();
    EXPECT_FLOAT_EQ(bullet->getVelocity().y, after40) << c.multiplier;
  }
}

TEST_F(Bullets, LeavingTheWindowRemovesWithoutACollisionTest) {
  buildStage();
  const eng::Rect w = window();
  // A player shot about to leave the top edge while an enemy waits just outside it.
  TestEnemy* enemy = addEnemy({w.getMidX(), w.getMaxY() + 40.0f}, {200.0f, 200.0f});
  // The centre goes from 7 to 9 points above the edge, past the 8 that is half the drawn size, so
  // this step takes the bullet out of the window. The enemy's box covers that place, so its zero
  // hits show that the window is checked before any collision.
  eng::RefPtr<Bullet> bullet(
      Bullet::create(square(4.0f), {w.getMidX(), w.getMaxY() + 7.0f}, 0.0f, 2.0f, 1.0f, 10, stage));
  bullet->setBulletType(Bullet::MINE_SHOT);
  EXPECT_TRUE(bullet->exe());
  EXPECT_EQ(enemy->hits, 0);
}

TEST_F(Bullets, EnemyShotHurtsTheMainCharacter) {
  buildStage();
  BasePlayer* player = stage->getPlayer();
  ASSERT_NE(player, nullptr);
  const int hp = player->getHP();
  const eng::Vec2 p = player->getPosition();
  // Never given a side: an enemy shot. Its box meets the 15 x 15 body box edge to edge.
  eng::RefPtr<Bullet> bullet(
      Bullet::create(square(4.0f), {p.x + 11.5f, p.y}, 0.0f, 0.0f, 1.0f, 7, stage));
  // 7.5 from the body box and 4 from the bullet's box make 11.5, so the edges just touch and that
  // counts as a hit. At 12.0 there is a gap of half a point and the bullet flies on.
  EXPECT_TRUE(bullet->exe());
  EXPECT_EQ(player->getHP(), hp - 7);

  eng::RefPtr<Bullet> miss(
      Bullet::create(square(4.0f), {p.x + 12.0f, p.y}, 0.0f, 0.0f, 1.0f, 7, stage));
  EXPECT_FALSE(miss->exe());
  EXPECT_EQ(player->getHP(), hp - 7);
}

// Both enemies stand on the same spot, so only the order in which they were added decides. The
// shot is spent on the first and never reaches the second.
TEST_F(Bullets, PlayerShotHitsOnlyTheEarliestEnemy) {
  buildStage();
  const eng::Vec2 at = openSpot();
  TestEnemy* first = addEnemy(at, {40.0f, 40.0f});
  TestEnemy* second = addEnemy(at, {40.0f, 40.0f});
  eng::RefPtr<Bullet> shot(still(stage, at, Bullet::MINE_SHOT));
  EXPECT_TRUE(shot->exe());
  EXPECT_EQ(first->hits, 1);
  EXPECT_EQ(first->damage, 10);
  EXPECT_EQ(second->hits, 0);
}

// The enemy that refuses still counts both attempts and ends the search for that step, so the one
// behind it is not tried even though the shot goes on.
TEST_F(Bullets, RefusedHitLetsTheShotFlyOn) {
  buildStage();
  const eng::Vec2 at = openSpot();
  TestEnemy* boss = addEnemy(at, {40.0f, 40.0f}, false);
  TestEnemy* behind = addEnemy(at, {40.0f, 40.0f});
  eng::RefPtr<Bullet> shot(still(stage, at, Bullet::MINE_SHOT));
  EXPECT_FALSE(shot->exe());
  EXPECT_FALSE(shot->exe());
  EXPECT_EQ(boss->hits, 2);
  EXPECT_EQ(behind->hits, 0);
}

TEST_F(Bullets, EraserRemovesEveryEnemyBulletItMeets) {
  buildStage();
  const eng::Vec2 at = openSpot();
  eng::RefPtr<Bullet> near1(still(stage, {at.x - 5.0f, at.y}, Bullet::ENEMY_SHOT));
  eng::RefPtr<Bullet> near2(still(stage, {at.x + 5.0f, at.y}, Bullet::ENEMY_SHOT));
  eng::RefPtr<Bullet> far(still(stage, {at.x + 200.0f, at.y}, Bullet::ENEMY_SHOT));
  for (Bullet* b : {near1.get(), near2.get(), far.get()}) addEnemyBulletNow(b);

  // The 10 pixel eraser has a hit box of 20, reaching 10 to each side, which covers the bullets 5
  // points away and misses the one at 200. It is not used up by what it erases, so exe() returns
  // false.
  eng::RefPtr<Bullet> eraser(still(stage, at, Bullet::ERASER, 10.0f));
  EXPECT_FALSE(eraser->exe());
  const StageScene::ObjectList left = stage->getEnemyBullets();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left.at(0), far.get());
  EXPECT_EQ(near1->getParent(), nullptr);
  EXPECT_EQ(near2->getParent(), nullptr);
  EXPECT_NE(far->getParent(), nullptr);
}

// With no sideways distance, a slope of dy / dx would divide by zero. The angle must still point
// straight at the character: down from above, up from below.
TEST_F(Bullets, AimsStraightUpOrDownOnTheSameColumn) {
  buildStage();
  const eng::Vec2 p = stage->getPlayer()->getPosition();
  eng::RefPtr<Bullet> above(still(stage, {p.x, p.y + 300.0f}, Bullet::ENEMY_SHOT));
  eng::RefPtr<Bullet> below(still(stage, {p.x, p.y - 50.0f}, Bullet::ENEMY_SHOT));
  EXPECT_FLOAT_EQ(above->getRad(), static_cast<float>(-M_PI / 2));
  EXPECT_FLOAT_EQ(below->getRad(), static_cast<float>(M_PI / 2));
}
