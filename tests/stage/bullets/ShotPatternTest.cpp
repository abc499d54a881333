/*
 * Fires the weapon patterns by code, level and tick, and compares the number, power, place and
 * speed of the shots. The fixture puts one shooter low in the middle of the stage; fire() sets its
 * tick, runs one pattern and takes the shots off the stage, and firingTicks() repeats that over a
 * range of ticks to find the interval. Two tests run frames instead, to check when the first shot
 * really comes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stage/actors/Bullet.h"
#include "stage/bullets/BulletStage.h"
#include "support/ScreenProbe.h"

using hvtest::TestShooter;

namespace {

// The part of a shot that tests compare. Exact equality of floats works here because both sides
// come from the same calculation with the same input.
struct Shot {
  int power;
  float x, y, vx, vy;
  bool operator==(const Shot& o) const {
    return power == o.power && x == o.x && y == o.y && vx == o.vx && vy == o.vy;
  }
};

class ShotPatternTest : public BulletStage {
 protected:
  void SetUp() override {
    BulletStage::SetUp();
    // The stage has to be built before the shooter, which is added to its game layer.
    buildStage();
    shooter = addShooter();
  }

  // The shots code fires at the given tick and level, taken off the stage.
  std::vector<Shot> fire(int code, int level, int tick) {
    // Setting the tick directly lets a test ask for any moment of a pattern without running the
    // frames before it.
    shooter->setTick(tick);
    shooter->exeATK(code, level);
    std::vector<Shot> shots;
    // Taking the shots also empties the stage's list, so the next call sees only its own volley.
    for (const auto& b : takeShots()) {
      EXPECT_EQ(b->getBulletType(), Bullet::MINE_SHOT);
      shots.push_back(Shot{b->getPower(), b->getPos().x, b->getPos().y, b->getVelocity().x,
                           b->getVelocity().y});
    }
    return shots;
  }

  // Ticks in 1..limit on which the code fires, with the number of shots fired on each.
  std::vector<std::pair<int, size_t>> firingTicks(int code, int level, int limit) {
    std::vector<std::pair<int, size_t>> ticks;
    for (int t = 1; t <= limit; ++t) {
      const size_t n = fire(code, level, t).size();
      if (n > 0) ticks.emplace_back(t, n);
    }
    return ticks;
  }

  TestShooter* shooter = nullptr;
};

// The codes whose level 0 is compared with level 1. 7033 and 7034 are not listed; the last test
// expects no shots from them.
const int SHOT_CODES[] = {7001, 7002, 7003, 7004, 7005, 7011, 7012, 7013, 7014,
                          7015, 7501, 7502, 7503, 7504, 7505, 7521, 7522, 7523,
                          7524, 7031, 7032, 7035, 7051, 7052, 7053, 7054, 7055};

using MainCharacterShots = BulletStage;

}  // namespace

TEST_F(ShotPatternTest, LevelZeroActsAsLevelOne) {
  for (int code : SHOT_CODES) {
    for (int t = 1; t <= 60; ++t) {
      const std::vector<Shot> zero = fire(code, 0, t);
      const std::vector<Shot> one = fire(code, 1, t);
      ASSERT_EQ(zero, one) << code << " tick " << t;
    }
  }
}

// With the tick set by hand, 7001 fires at tick 10. Driven through exe() its first shot comes on
// frame 20, and this test pins down that later start.
TEST_F(ShotPatternTest, IntervalTenFirstFiresOnFrameTwenty) {
  shooter->onTick = [](TestShooter& s) { s.exeATK7001(1); };
  int firstFrame = 0;
  for (int frame = 1; frame <= 40 && firstFrame == 0; ++frame) {
    shooter->exe();
    if (!takeShots().empty()) firstFrame = frame;
  }
  EXPECT_EQ(firstFrame, 20);
}

TEST_F(MainCharacterShots, FirstVolleyOfTheDefaultShotOnFrameTwenty) {
  // Character 0 holds its first shot (7001, interval 10) in slot 0 by default.
  buildStage();
  StageScene* scene = stage;
  // The touch is set by hand, as no input reaches a stage that the director does not run.
  scene->getPlayer()->setTouching(true);
  int firstFrame = 0;
  for (int frame = 1; frame <= 40 && firstFrame == 0; ++frame) {
    scene->update(1.0f / 60.0f);
    if (!scene->getMineBullets().empty()) firstFrame = frame;
  }
  EXPECT_EQ(firstFrame, 20);
  const StageScene::ObjectList shots = scene->getMineBullets();
  // The list is only read in the loop, never emptied, so a single entry shows that the first
  // volley is one shot.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(probe::pictureName(dynamic_cast<Bullet*>(shots.at(0))->getSprite()), "7001.png");
}

// Looking at three intervals must give exactly three firing ticks, so a pattern that fires too
// often fails as well as one that fires too rarely. 7003 at level 4 fires four shots at 9, 18 and
// 27, and at level 5 at 8, 16 and 24. The row for 7001 at level 9 expects the same as level 5.
TEST_F(ShotPatternTest, PowerAndIntervalByLevel) {
  struct Case {
    int code;
    int level;
    int power;
    int interval;
    size_t shots;
  };
  const Case cases[] = {
      {7001, 1, 30, 10, 1},  {7001, 5, 50, 10, 1},  {7001, 9, 50, 10, 1},  {7003, 2, 25, 9, 2},
      {7003, 4, 30, 9, 4},   {7003, 5, 30, 8, 4},   {7004, 4, 7, 8, 1},    {7005, 4, 110, 15, 2},
      {7005, 5, 110, 15, 3}, {7012, 3, 21, 8, 2},   {7012, 4, 24, 8, 4},   {7014, 4, 20, 7, 6},
      {7014, 5, 20, 6, 6},   {7015, 4, 83, 8, 2},   {7501, 2, 25, 4, 1},   {7502, 5, 140, 12, 1},
      {7503, 3, 86, 10, 2},  {7504, 4, 27, 6, 2},   {7505, 3, 14, 6, 4},   {7505, 4, 14, 6, 6},
      {7521, 4, 42, 4, 1},   {7522, 5, 110, 15, 3}, {7523, 2, 22, 30, 16},
  };
  for (const Case& c : cases) {
    const auto ticks = firingTicks(c.code, c.level, 3 * c.interval);
    ASSERT_EQ(ticks.size(), 3u) << c.code << " level " << c.level;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(ticks[k].first, (k + 1) * c.interval) << c.code;
      EXPECT_EQ(ticks[k].second, c.shots) << c.code << " level " << c.level;
    }
    const std::vector<Shot> volley = fire(c.code, c.level, c.interval);
    for (const Shot& s : volley) EXPECT_EQ(s.power, c.power) << c.code << " level " << c.level;
  }
}

TEST_F(ShotPatternTest, SweptFanFiresOnEvenPhasesOfItsInterval) {
  for (int level : {1, 5}) {
    const int interval = level == 5 ? 9 : 10;
    std::set<int> phases;
    // 90 is a multiple of both 9 and 10, so whole cycles are seen at either level.
    for (const auto& [t, n] : firingTicks(7013, level, 90)) {
      EXPECT_EQ(n, 1u);
      phases.insert(t % interval);
    }
    EXPECT_EQ(phases, (std::set<int>{0, 2, 4, 6, 8})) << level;
  }
  // Left to right: the phase-0 shot flies left, the phase-8 one right.
  EXPECT_LT(fire(7013, 5, 9)[0].vx, 0.0f);
  // With the interval of 9, tick 9 is phase 0 and tick 17 is phase 8, the two ends of the sweep.
  EXPECT_GT(fire(7013, 5, 17)[0].vx, 0.0f);
}

// The centre shot comes on multiples of 12 and the side pair four ticks after each, at 4, 16, 28
// and 40. All of them start at the bottom edge of the window and not at the shooter, which stands
// 300 points higher.
TEST_F(ShotPatternTest, RisingShotsFireCentreAndSidesApart) {
  const float bottom = window().getMinY();
  for (int t = 1; t <= 48; ++t) {
    const std::vector<Shot> shots = fire(7524, 4, t);
    if (t % 12 == 0) {
      ASSERT_EQ(shots.size(), 1u) << t;
      EXPECT_FLOAT_EQ(shots[0].x, window().getMidX());
    } else if (t % 12 == 4) {
      ASSERT_EQ(shots.size(), 2u) << t;
    } else {
      ASSERT_TRUE(shots.empty()) << t;
    }
    for (const Shot& s : shots) EXPECT_FLOAT_EQ(s.y, bottom);
  }
  // Below level 4 only the centre fires.
  EXPECT_TRUE(fire(7524, 3, 4).empty());
}

TEST_F(ShotPatternTest, PowerUpRaisesCharacterThreeByATenth) {
  struct Case {
    int code;
    int level;
    int plain;
    int raised;
  };
  const Case cases[] = {
      {7521, 1, 35, 38},   {7521, 5, 50, 55}, {7522, 2, 90, 99},
      {7522, 4, 110, 121}, {7523, 4, 27, 29}, {7523, 5, 30, 33},
      {7524, 2, 67, 73},   {7524, 5, 80, 88}, {7031, 1, 35, 38},
  };
  for (const Case& c : cases) {
    shooter->setPowerUp(false);
    // Every listed code fires on tick 60. If one did not, at() would throw and fail the test
    // instead of reading from an empty volley.
    EXPECT_EQ(fire(c.code, c.level, 60).at(0).power, c.plain) << c.code;
    shooter->setPowerUp(true);
    EXPECT_EQ(fire(c.code, c.level, 60).at(0).power, c.raised) << c.code;
  }
  // Other characters' patterns ignore the flag.
  EXPECT_EQ(fire(7001, 1, 60).at(0).power, 30);
}

// A set is enough, as only the names matter and not how many shots carry each. 7002 and 7003 mix
// two pictures in one volley, and 7521 is the one code here drawn with another code's picture,
// 7031.
TEST_F(ShotPatternTest, PicturesAreNamedAfterTheCodes) {
  struct Case {
    int code;
    std::set<std::string> pictures;
  };
  const Case cases[] = {
      {7001, {"7001.png"}},
      {7002, {"7002a.png", "7002b.png"}},
      {7003, {"7003a.png", "7003b.png"}},
      {7004, {"7004.png"}},
      {7005, {"7005.png"}},
      {7011, {"7011.png"}},
      {7012, {"7012.png"}},
      {7013, {"7013.png"}},
      {7014, {"7014.png"}},
      {7015, {"7015.png"}},
      {7501, {"7501.png"}},
      {7502, {"7502.png"}},
      {7503, {"7503.png"}},
      {7504, {"7504.png"}},
      {7505, {"7505.png"}},
      {7521, {"7031.png"}},
      {7522, {"7522.png"}},
      {7523, {"7523.png"}},
      {7524, {"7524.png"}},
  };
  for (const Case& c : cases) {
    // Tick 120 is a firing tick of every level 1 interval.
    shooter->setTick(120);
    shooter->exeATK(c.code, 1);
    std::set<std::string> pictures;
    for (const auto& b : takeShots()) pictures.insert(probe::pictureName(b->getSprite()));
    EXPECT_EQ(pictures, c.pictures) << c.code;
  }
}

TEST_F(ShotPatternTest, BorrowedCodesRunTheirLenders) {
  const std::pair<int, int> borrowed[] = {{7031, 7521}, {7032, 7012}, {7035, 7015}, {7053, 7001},
                                          {7054, 7002}, {7055, 7004}, {7051, 7501}, {7052, 7502}};
  for (const auto& [code, lender] : borrowed) {
    // The ticks include both firing and silent ones. With an interval of 10, 7001 fires at 30 and
    // 60 and must be silent at 12 and 24, while 7012 at level 3, with an interval of 8, fires at
    // 24.
    for (int t : {12, 24, 30, 60}) {
      EXPECT_EQ(fire(code, 3, t), fire(lender, 3, t)) << code << " tick " << t;
    }
  }
  // These two codes are accepted but fire nothing, even at level 5 over 120 ticks.
  for (int code : {7033, 7034}) EXPECT_TRUE(firingTicks(code, 5, 120).empty()) << code;
}
