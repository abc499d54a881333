/*
 * Steps special bullet kinds by hand and checks the timetable of each: when it brakes, stops,
 * aims, bursts, widens or is removed. Every test builds a stage first, creates a bullet on it and
 * calls exe() once per step, where a true result means that the bullet is finished. The director
 * never runs, so positions, ages and hit counts can be worked out exactly from the number of
 * calls. Bullets are held in RefPtr so that they can still be read after that last step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/BulletB01A.h"
#include "stage/actors/BulletB02A.h"
#include "stage/actors/BulletB04A.h"
#include "stage/actors/BulletB06A.h"
#include "stage/actors/BulletB10A.h"
#include "stage/actors/BulletB12A.h"
#include "stage/actors/BulletB14E.h"
#include "stage/actors/BulletM01A.h"
#include "stage/actors/BulletM02A.h"
#include "stage/actors/BulletM06A.h"
#include "stage/bullets/BulletStage.h"
#include "support/ScreenProbe.h"

using hvtest::square;
using hvtest::TestEnemy;

namespace {

using BulletKinds = BulletStage;

// Steps until exe() reports removal; the number of steps taken (capped).
int stepsToRemoval(Bullet* bullet, int cap = 5000) {
  // Steps are counted from 1, so a bullet that ends on its first exe() gives 1.
  for (int step = 1; step <= cap; ++step) {
    if (bullet->exe()) return step;
  }
  // A bullet that outlives the cap gives -1, which matches no expected count, so the test fails
  // instead of looping for ever.
  return -1;
}

}  // namespace

// The step that removes the bullet is the second after its life has run out: life 0 ends on step
// 2, life 10 on step 12, and the form without a life argument on step 202, which makes its life
// 200.
TEST_F(BulletKinds, LimitedLifeTakesLifePlusTwoSteps) {
  buildStage();
  eng::RefPtr<BulletB02A> standard(
      BulletB02A::create(square(4.0f), openSpot(), 0.0f, 0.0f, 5, stage));
  // As a player shot it is tested against the stage's enemies, and none have been added, so only
  // its age can end it.
  standard->setBulletType(Bullet::MINE_SHOT);
  EXPECT_EQ(stepsToRemoval(standard.get()), 202);
  for (int life : {0, 10}) {
    eng::RefPtr<BulletB02A> shortLived(
        BulletB02A::create(square(4.0f), openSpot(), 0.0f, 0.0f, life, 5, stage));
    shortLived->setBulletType(Bullet::MINE_SHOT);
    EXPECT_EQ(stepsToRemoval(shortLived.get()), life + 2) << life;
  }
}

TEST_F(BulletKinds, BrakeThenBurst) {
  buildStage();
  eng::RefPtr<BulletB01A> shot(
      BulletB01A::create(square(4.0f), {100.0f, 500.0f}, 3.0f, 0.0f, 5, stage));
  shot->setBulletType(Bullet::MINE_SHOT);
  // Forty steps of braking by 0.97 take the speed from 3.0 to about 0.887.
  for (int i = 0; i < 40; ++i) shot->exe();
  const float braked = shot->getVelocity().x;
  EXPECT_NEAR(braked, 3.0 * std::pow(0.97, 40), 1e-3);
  // Eleven steps, 40 to 50, in which the speed must not change at all.
  for (int i = 40; i <= 50; ++i) shot->exe();
  EXPECT_FLOAT_EQ(shot->getVelocity().x, braked);
  // Nine steps of growth by 1.25 multiply the braked speed by about 7.45, to roughly 6.61.
  for (int i = 51; i <= 59; ++i) shot->exe();
  EXPECT_NEAR(shot->getVelocity().x, braked * std::pow(1.25, 9), 1e-3);
}

TEST_F(BulletKinds, StopChangePictureThenAim) {
  buildStage();
  const eng::Vec2 p = stage->getPlayer()->getPosition();
  // Off to one side and well above the main character, so the later aim has both an x and a y
  // part, and the bullet, still an enemy shot, does not touch the character on its way.
  const eng::Vec2 start{p.x + 100.0f, p.y + 400.0f};
  eng::RefPtr<BulletB04A> stopper(
      BulletB04A::create(square(4.0f), start, 0.0f, -1.0f, 5, 10, 3, stage));
  eng::RefPtr<BulletB06A> braker(
      BulletB06A::create(square(4.0f), start, 0.0f, -1.0f, 5, 10, 3.0f, stage));
  // Both kinds keep the same timetable, so one loop checks them: at rest after 11 steps, unmoved
  // for 29 more, then aimed on the 41st call.
  for (Bullet* b : {static_cast<Bullet*>(stopper.get()), static_cast<Bullet*>(braker.get())}) {
    for (int i = 0; i <= 10; ++i) b->exe();
    EXPECT_FLOAT_EQ(b->getVelocity().y, 0.0f);
    const eng::Vec2 rest = b->getPos();
    for (int i = 11; i < 40; ++i) b->exe();
    EXPECT_EQ(b->getPos().y, rest.y);
    b->exe();  // age 40: aims at the main character
    const eng::Vec2 v = b->getVelocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 3.0f, 1e-4);
    // The expected angle is taken from the resting place and not from the start, as the bullet
    // drifted down before it stopped.
    const float a = std::atan2(p.y - rest.y, p.x - rest.x);
    EXPECT_NEAR(std::atan2(v.y, v.x), a, 1e-4);
  }
  EXPECT_EQ(probe::pictureName(stopper->getSprite()), "e02.png");
  EXPECT_EQ(probe::pictureName(braker->getSprite()), "");
}

TEST_F(BulletKinds, SpiralIgnoresTheWindowAndEndsAtSixHundred) {
  buildStage();
  const eng::Rect w = window();
  eng::RefPtr<BulletB10A> spiral(BulletB10A::create(
      square(4.0f), {w.getMidX(), w.getMaxY() - 10.0f}, 0.0f, 5.0f, 0.5f, 5, stage));
  spiral->setBulletType(Bullet::MINE_SHOT);
  // Removal comes on the step that takes the age past 600, hence 601.
  EXPECT_EQ(stepsToRemoval(spiral.get()), 601);
  // It left the window early on and was not removed for it.
  EXPECT_FALSE(w.containsPoint(spiral->getPos()));
}

TEST_F(BulletKinds, BurstPutsNineBulletsIntoThePendingList) {
  buildStage();
  eng::RefPtr<BulletB12A> burster(
      BulletB12A::create(square(4.0f), openSpot(), 0.0f, -1.0f, 5, 9, stage));
  // Five steps pass without an end; the sixth bursts and removes the bullet in one go.
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(burster->exe());
  EXPECT_TRUE(burster->exe());
  // The new bullets are looked for in the pending list, which is separate from the list that
  // getEnemyBullets returns.
  const StageScene::ObjectList& pending = stage->getPendingEnemyBullets();
  ASSERT_EQ(pending.size(), 9u);
  auto* first = dynamic_cast<Bullet*>(pending.at(0));
  auto* ninth = dynamic_cast<Bullet*>(pending.at(8));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(ninth, nullptr);
  // The ninth bullet flies exactly like the first, so the nine cover at most eight different
  // directions.
  EXPECT_NEAR(first->getVelocity().x, ninth->getVelocity().x, 1e-4);
  EXPECT_NEAR(first->getVelocity().y, ninth->getVelocity().y, 1e-4);
  EXPECT_EQ(first->getPower(), 9);
  EXPECT_EQ(first->getBulletType(), Bullet::ENEMY_SHOT);
  EXPECT_FLOAT_EQ(first->getMultiplier(), 0.97f);
  // The first one is aimed at the main character.
  const eng::Vec2 p = stage->getPlayer()->getPosition();
  const eng::Vec2 from = first->getPos();
  EXPECT_NEAR(std::atan2(first->getVelocity().y, first->getVelocity().x),
              std::atan2(p.y - from.y, p.x - from.x), 1e-4);
}

// The two bullets differ only in their starting phase, 0 and pi. Half a turn flips the sign of a
// sine, so their sideways offsets must be equal and opposite on every step, while both climb by 1
// a step.
TEST_F(BulletKinds, WeavingPairsMirrorEachOther) {
  buildStage();
  const eng::Vec2 at = openSpot();
  const float pi = 3.1415927f;
  eng::RefPtr<BulletB14E> a(
      BulletB14E::create(square(4.0f), at, 0.0f, 1.0f, 0.0f, 0.19634955f, 4.5f, 5, stage));
  eng::RefPtr<BulletB14E> b(
      BulletB14E::create(square(4.0f), at, 0.0f, 1.0f, pi, 0.19634955f, 4.5f, 5, stage));
  a->setBulletType(Bullet::MINE_SHOT);
  b->setBulletType(Bullet::MINE_SHOT);
  float widest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    a->exe();
    b->exe();
    EXPECT_NEAR(a->getPos().x - at.x, at.x - b->getPos().x, 1e-3) << i;
    EXPECT_FLOAT_EQ(a->getPos().y, at.y + static_cast<float>(i + 1));
    widest = std::max(widest, std::fabs(a->getPos().x - at.x));
  }
  // Two bullets that never swayed would also pass the mirror check with 0 against 0, so a real
  // swing is required too.
  EXPECT_GT(widest, 10.0f);
}

TEST_F(BulletKinds, PiercingShotCountsOnlyAcceptedHits) {
  buildStage();
  const eng::Vec2 at = openSpot();
  // The enemy's box is far larger than the shot, and the shot does not move, so they meet on every
  // step. The enemy starts out refusing hits.
  TestEnemy* boss = addEnemy(at, {400.0f, 400.0f}, false);
  eng::RefPtr<BulletM01A> shot(
      BulletM01A::create(square(4.0f), at, 0.0f, 0.0f, 0.5f, 3, 20, stage));
  shot->setBulletType(Bullet::MINE_SHOT);
  EXPECT_FALSE(shot->exe());
  EXPECT_FALSE(shot->exe());
  EXPECT_EQ(shot->getHitsLeft(), 3);
  // From here each step uses up one of the three hits. The third returns true, and 3 x 20 gives
  // the damage of 60, so the two refused steps added nothing.
  boss->accepts = true;
  EXPECT_FALSE(shot->exe());
  EXPECT_FALSE(shot->exe());
  EXPECT_TRUE(shot->exe());
  EXPECT_EQ(boss->damage, 60);
  EXPECT_FLOAT_EQ(shot->getVelocity().x, 0.0f);  // its multiplier is never applied
}

// The first step of 4 lands on the enemy's centre and hits. The next step adds a quarter of the
// speed, 4 / 4 = 1, to the usual 4, so the shot ends at 4 + 4 + 1 = 9. With 9 hits to spend it is
// not used up on the way.
TEST_F(BulletKinds, PiercingShotTakesAQuarterStepAfterAHit) {
  buildStage();
  const eng::Vec2 at = openSpot();
  addEnemy({at.x, at.y + 4.0f}, {8.0f, 8.0f});
  eng::RefPtr<BulletM01A> shot(
      BulletM01A::create(square(1.0f), at, 0.0f, 4.0f, 1.0f, 9, 20, stage));
  shot->setBulletType(Bullet::MINE_SHOT);
  shot->exe();  // hits at y + 4
  shot->exe();  // 4 + 1 extra
  EXPECT_FLOAT_EQ(shot->getPos().y, at.y + 9.0f);
}

TEST_F(BulletKinds, BeamWidensToTwelveNinetyAndStopsAfterSixty) {
  buildStage();
  const eng::Rect w = window();
  const eng::Vec2 at{w.getMidX(), w.getMinY() + 100.0f};
  eng::RefPtr<BulletM02A> beam(BulletM02A::create(square(8.0f), at, 0.0f, 2.0f, 150, stage));
  beam->setBulletType(Bullet::ERASER);
  EXPECT_EQ(beam->getPower(), 0);
  // It moves on the steps that take its age to 1 ... 61 and stands still from then on.
  for (int i = 0; i < 61; ++i) ASSERT_FALSE(beam->exe());
  const float stopY = beam->getPos().y;
  // 61 moving steps of 2 points each make 122.
  EXPECT_FLOAT_EQ(stopY, at.y + 122.0f);
  // The beam widens by 15 a step, so it reaches 1290 after 86 steps; by step 100 it would be 1500
  // wide without that limit.
  for (int i = 61; i < 100; ++i) ASSERT_FALSE(beam->exe());
  EXPECT_FLOAT_EQ(beam->getPos().y, stopY);
  EXPECT_FLOAT_EQ(beam->getBeam()->getContentSize().width, 1290.0f);
  EXPECT_FLOAT_EQ(beam->getContentSize().width, 1290.0f);
  // Life 2 x 150: removed on the step that takes its age past 300.
  EXPECT_EQ(stepsToRemoval(beam.get()), 201);
}

TEST_F(BulletKinds, BeamErasesEnemyBulletsAsItWidens) {
  buildStage();
  const eng::Rect w = window();
  const eng::Vec2 at{w.getMidX(), w.getMidY()};
  eng::RefPtr<Bullet> aside(
      Bullet::create(square(4.0f), {at.x + 200.0f, at.y}, 0.0f, 0.0f, 1.0f, 5, stage));
  addEnemyBulletNow(aside.get());
  eng::RefPtr<BulletM02A> beam(BulletM02A::create(square(8.0f), at, 0.0f, 0.0f, 80, stage));
  beam->setBulletType(Bullet::ERASER);
  int steps = 0;
  // The hit box is half the beam's width and reaches half of that to each side. After 52 steps
  // that is 780 / 4 = 195, just short of 196; after 53 it is 795 / 4 = 198.75. The limit of 100
  // ends the loop if the bullet is never erased.
  while (!stage->getEnemyBullets().empty() && steps < 100) {
    beam->exe();
    ++steps;
  }
  // The half-size box reaches the other bullet's box edge, 196 points aside, at 15 x 53 wide.
  EXPECT_EQ(steps, 53);
}

TEST_F(BulletKinds, ColumnFollowsThePlayerAndEndsAtThreeSixty) {
  buildStage();
  const eng::Rect w = window();
  TestEnemy* enemy = addEnemy({0.0f, 0.0f}, {40.0f, 40.0f});
  eng::RefPtr<BulletM06A> column(BulletM06A::create("7528a.png", {100.0f, w.getMidY()}, 12, stage));
  column->setBulletType(Bullet::MINE_SHOT);
  ASSERT_EQ(column->getColumns().size(), 4u);
  BasePlayer* player = stage->getPlayer();
  const eng::Vec2 p = player->getPosition();
  // Placed in the main character's column and not at x 100, where the column was created, so it is
  // hit only if the column has moved over to the character.
  enemy->setPosition(p.x, w.getMidY());
  for (int step = 1; step < BulletM06A::LIFE; ++step) {
    ASSERT_FALSE(column->exe()) << step;
    // The picture changes every 20 steps: b at 20, a at 40, b at 60, and all four parts must
    // change together.
    if (step % 20 == 0) {
      const char* shown = step % 40 == 0 ? "7528a.png" : "7528b.png";
      for (size_t i = 0; i < column->getColumns().size(); ++i) {
        ASSERT_EQ(probe::pictureName(column->getColumns().at(i)), shown) << step;
      }
    }
    ASSERT_FLOAT_EQ(column->getPosition().x, p.x);
    ASSERT_FLOAT_EQ(column->getPosition().y, w.getMidY());
  }
  EXPECT_TRUE(column->exe());
  // One hit for every step, the removing one included.
  EXPECT_EQ(enemy->hits, BulletM06A::LIFE);
}
