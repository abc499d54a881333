/*
 * Pins down how the enemy kinds behave: hit points, score, bullets, freezing, drops and movement,
 * mostly as tables of expected numbers. A test opens a stage for a difficulty, spawns a kind by
 * name into that stage, then steps it with exe() or through firing(). Timings are counted in the
 * enemy's own frames from its spawn, so the order of open, spawn and step matters. Most tests put
 * the enemy back at kHigh before each step, which keeps its own movement from affecting the
 * result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/BulletB06A.h"
#include "stage/actors/BulletB10A.h"
#include "stage/actors/BulletB12A.h"
#include "stage/actors/Enemy00.h"
#include "stage/actors/Enemy01.h"
#include "stage/actors/Enemy02.h"
#include "stage/actors/Enemy04.h"
#include "stage/actors/Enemy05.h"
#include "stage/actors/Enemy06.h"
#include "stage/actors/Enemy08.h"
#include "stage/actors/Enemy11.h"
#include "stage/actors/HeartItem.h"
#include "stage/actors/SkillItem.h"
#include "stage/enemies/EnemyStage.h"

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// High above the bullet line, in the middle of the window.
const eng::Vec2 kHigh{320.0f, 1000.0f};

using Maker = std::function<Enemy*(eng::Vec2, StageScene*)>;

struct Kind {
  const char* name;
  Maker make;
};

const Kind kKinds[] = {
    {"Enemy00", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy00::create(p, s); }},
    {"Enemy01", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy01::create(p, s); }},
    {"Enemy02", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy02::create(p, s); }},
    {"Enemy04", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy04::create(p, s); }},
    {"Enemy05", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy05::create(p, s); }},
    {"Enemy06", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy06::create(p, s); }},
    {"Enemy08", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy08::create(p, s); }},
    {"Enemy11", [](eng::Vec2 p, StageScene* s) -> Enemy* { return Enemy11::create(p, s); }},
};

// An unknown name throws instead of returning a fallback, so a mistyped table row fails its test
// rather than checking the wrong kind.
const Kind& kind(const std::string& name) {
  for (const Kind& k : kKinds) {
    if (name == k.name) return k;
  }
  throw std::invalid_argument(name);
}

class EnemyTest : public EnemyStage {
 protected:
  // Needs an open stage, since the maker and addEnemy() both use it. The returned pointer is only
  // borrowed: the stage's list keeps the enemy alive, so it must not be used after another stage
  // is opened.
  Enemy* spawn(const std::string& name, eng::Vec2 at = kHigh) {
    Enemy* enemy = kind(name).make(at, stage);
    stage->addEnemy(enemy);
    return enemy;
  }
};

TEST_F(EnemyTest, HpAndDropsByKindAndDifficulty) {
  // `hp` is indexed by the difficulty's enum value, with normal in the second column. The other
  // columns fit factors of 0.7, 1.5, 2 and 4 with the fraction dropped: 45 x 0.7 = 31.5 gives 31,
  // and 45 x 1.5 = 67.5 gives 67.
  struct Row {
    const char* kind;
    int hp[5];
    int hearts;
    int skills;
  };
  const Row rows[] = {
      {"Enemy00", {31, 45, 67, 90, 180}, 3, 0},   {"Enemy01", {38, 55, 82, 110, 220}, 4, 0},
      {"Enemy02", {49, 70, 105, 140, 280}, 5, 0}, {"Enemy04", {31, 45, 67, 90, 180}, 3, 1},
      {"Enemy05", {38, 55, 82, 110, 220}, 3, 0},  {"Enemy06", {49, 70, 105, 140, 280}, 4, 0},
      {"Enemy08", {38, 55, 82, 110, 220}, 3, 1},  {"Enemy11", {70, 100, 150, 200, 400}, 0, 4},
  };
  for (int d = 0; d < Util::DIFFICULT_COUNT; ++d) {
    open(static_cast<Util::DIFFICULT>(d));
    for (const Row& row : rows) {
      Enemy* enemy = spawn(row.kind);
      EXPECT_EQ(enemy->getHp(), row.hp[d]) << row.kind << " on difficulty " << d;
      EXPECT_EQ(enemy->getHeartNum(), row.hearts) << row.kind;
      EXPECT_EQ(enemy->getSkillNum(), row.skills) << row.kind;
      // Content size is the body picture drawn at scale 4.
      const eng::Size body = enemy->getSprite()->getContentSize();
      EXPECT_EQ(enemy->getContentSize().width, body.width * 4) << row.kind;
    }
  }
}

TEST_F(EnemyTest, ScoreIsTheDecayedPointTimesTheDifficultyFactor) {
  struct Row {
    Util::DIFFICULT difficulty;
    const char* kind;
    int killFrame;
    int score;
  };
  // The rows give a difficulty factor of 1 for easy, 2 for normal, 3 for hard, 4 for hell and 8
  // for god. A decaying kind loses one point every 20 frames: Enemy02 starts at 50, has 49 left at
  // frame 21, and scores 49 x 2 = 98.
  const Row rows[] = {
      {Util::DIFFICULT_NORMAL, "Enemy00", 45, 56},   // (30 - 2) x 2
      {Util::DIFFICULT_EASY, "Enemy00", 19, 30},     // no decay yet
      {Util::DIFFICULT_GOD, "Enemy01", 61, 37 * 8},  // decays at 20, 40, 60
      {Util::DIFFICULT_HARD, "Enemy06", 120, 150},   // keeps its 50 for life
      {Util::DIFFICULT_HELL, "Enemy04", 100, 160},   // keeps its 40 for life
      {Util::DIFFICULT_NORMAL, "Enemy02", 21, 98},   // starts at 50
  };
  for (const Row& row : rows) {
    open(row.difficulty);
    Enemy* enemy = spawn(row.kind);
    // Takes killFrame - 1 living steps, so that the exe() after the damage is step killFrame. That
    // last step books the score and answers true, because the enemy is finished.
    for (int f = 1; f < row.killFrame; ++f) {
      enemy->setPos(kHigh);
      ASSERT_FALSE(enemy->exe()) << row.kind;
    }
    EXPECT_TRUE(enemy->addDamage(enemy->getHp() + 100));
    EXPECT_EQ(enemy->getHp(), 0);
    EXPECT_TRUE(enemy->exe()) << row.kind;
    EXPECT_EQ(stage->getScore(), row.score) << row.kind << " killed at " << row.killFrame;
  }
}

// The frame count runs on across the cases, so each batch of 20 steps ends on a multiple of 20 and
// holds exactly one decay. The result is the larger of 10 and the value minus one: 30 becomes 29,
// 11 becomes 10, and 0 is raised to 10.
TEST_F(EnemyTest, PointDecayStopsAtTenAndLiftsLowerValuesToTen) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy00");
  const int cases[][2] = {{0, 10}, {5, 10}, {10, 10}, {11, 10}, {30, 29}};
  for (const auto& c : cases) {
    enemy->setPoint(c[0]);
    for (int i = 0; i < 20; ++i) {
      enemy->setPos(kHigh);
      enemy->exe();
    }
    EXPECT_EQ(enemy->getPoint(), c[1]) << "from " << c[0];
  }
}

TEST_F(EnemyTest, FanDirectionsSpreadAroundTheAimInIncreasingOrder) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy11");
  // `spread` is half the gap between neighbours, so bullet i lies at (2i - (n - 1)) x spread from
  // the aim. For n = 4 and pi/8 that gives -3, -1, 1 and 3 times pi/8. An odd n puts one bullet on
  // the aim itself, an even n leaves the aim free, and zero or a negative n fires nothing.
  struct Row {
    int n;
    float spread;
    std::vector<float> offsets;
  };
  const Row rows[] = {
      {3, kPi / 16, {-kPi / 8, 0.0f, kPi / 8}},
      {2, kPi / 16, {-kPi / 16, kPi / 16}},
      {1, kPi / 8, {0.0f}},
      {4, kPi / 8, {-3 * kPi / 8, -kPi / 8, kPi / 8, 3 * kPi / 8}},
      {0, kPi / 8, {}},
      {-2, kPi / 8, {}},
  };
  const float aim = 0.5f;
  for (const Row& row : rows) {
    // The pending list keeps growing from row to row, so the size before the call marks where this
    // row's bullets begin.
    const size_t before = pending();
    enemy->bulletNum(row.n, aim, row.spread, 2.0f, 1.0f, 20, "bullet/e01.png");
    const std::vector<float> got = pendingDirections(before);
    ASSERT_EQ(got.size(), row.offsets.size()) << "n = " << row.n;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], aim + row.offsets[i], 1e-5) << "n = " << row.n << ", bullet " << i;
      const auto* bullet = dynamic_cast<Bullet*>(stage->getPendingEnemyBullets().at(before + i));
      EXPECT_EQ(bullet->getPos(), kHigh);
      EXPECT_EQ(bullet->getMultiplier(), 1.0f);
      EXPECT_EQ(bullet->getPower(), 20);
      EXPECT_NEAR(std::hypot(bullet->getVelocity().x, bullet->getVelocity().y), 2.0f, 1e-5);
    }
  }
}

TEST_F(EnemyTest, AimedFanAndRingStartAtTheMainCharacter) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy11");
  playerAt(eng::Vec2{kHigh.x, kHigh.y - 300.0f});  // straight below
  // This overload takes no direction and aims at the player, who stands straight below, hence
  // -pi/2.
  enemy->bulletNum(1, kPi / 16, 3.0f, 1.0f, 20, "bullet/e01.png");
  EXPECT_NEAR(pendingDirections(0).at(0), -kPi / 2, 1e-6);

  enemy->bulletAll(8, 0.25f, kPi / 8, 4.0f, 0.98f, 20, "bullet/e01.png");
  // Index 0 is the aimed bullet from above, so the ring starts at 1.
  const std::vector<float> ring = pendingDirections(1);
  ASSERT_EQ(ring.size(), 8u);
  for (size_t i = 0; i < ring.size(); ++i) {
    // atan2 answers within -pi to pi while the expected angle keeps growing, so the two are
    // compared modulo a full turn. Bullet 4 is expected at 0.25 + pi, about 3.39, but reads back
    // as about -2.89.
    EXPECT_NEAR(std::remainder(ring[i] - (0.25f + i * kPi / 4), 2 * kPi), 0.0f, 1e-5) << i;
    const auto* bullet = dynamic_cast<Bullet*>(stage->getPendingEnemyBullets().at(1 + i));
    EXPECT_EQ(bullet->getMultiplier(), 0.98f);
  }
}

TEST_F(EnemyTest, FreezeHoldsTheEnemyWithOnePictureAndThawsAfterCountPlusOneSteps) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy00");
  enemy->exe();
  const eng::Vec2 held = enemy->getPos();
  enemy->freeze(5);
  enemy->freeze(3);  // a second freeze renews the count and adds no second picture
  // The freeze picture is recognised among the enemy's children by its tag of 1.
  auto freezePictures = [enemy] {
    int n = 0;
    for (eng::Node* child : enemy->getChildren()) n += child->getTag() == 1 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(freezePictures(), 1);
  // The second call set the count to 3, replacing the 5: three steps stay frozen and the fourth
  // only thaws. The frame count and the position stand still through all four, so the next step is
  // frame 2.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(enemy->exe());
    EXPECT_TRUE(enemy->isFrozen());
  }
  EXPECT_FALSE(enemy->exe());  // the fourth step thaws it
  EXPECT_FALSE(enemy->isFrozen());
  EXPECT_EQ(freezePictures(), 0);
  EXPECT_EQ(enemy->getFrame(), 1);
  EXPECT_EQ(enemy->getPos(), held);
  enemy->exe();
  EXPECT_EQ(enemy->getFrame(), 2);
}

TEST_F(EnemyTest, FrozenEnemyFiresNothingAndResumesItsTimings) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy00");
  firing(enemy, 10, kHigh);
  enemy->freeze(30);
  // A freeze of 30 takes 31 steps, the last being the thaw. The enemy stopped at frame 10, so the
  // 15 steps that follow cover frames 11 to 25 and must include the shot due at 20. Had frozen
  // steps counted as frames, that shot would have been missed.
  EXPECT_TRUE(firing(enemy, 31, kHigh).empty());
  const auto shots = firing(enemy, 15, kHigh);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots.begin()->first, 20);
}

// Being frozen does not put off death: the first step after the fatal damage already pays out,
// with 99 or more frozen steps still to go. Enemy04 keeps its 40 points, times 2 on normal is 80,
// and it leaves three hearts and one skill item.
TEST_F(EnemyTest, EnemyKilledWhileFrozenScoresAndDropsOnItsNextStep) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy04");
  enemy->freeze(100);
  enemy->addDamage(1000);
  EXPECT_TRUE(enemy->exe());
  EXPECT_EQ(stage->getScore(), 80);
  EXPECT_EQ(stage->getDropItem().size(), 4u);
}

TEST_F(EnemyTest, DropsHeartsThenSkillItemsWithFourDrawsEach) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy08");  // three hearts and one skill item
  // Scripted after the spawn, because this also resets the draw counter; only draws made from here
  // on count. Four items at four draws each make 16, so the death step may draw for nothing else.
  scriptDraws({3});
  enemy->addDamage(1000);
  enemy->exe();
  EXPECT_EQ(drawsTaken(), 16);
  const auto items = stage->getDropItem();
  ASSERT_EQ(items.size(), 4u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NE(dynamic_cast<HeartItem*>(items.at(i)), nullptr) << i;
  EXPECT_NE(dynamic_cast<SkillItem*>(items.at(3)), nullptr);
  for (StageObject* item : items) EXPECT_EQ(item->getScale(), 4.0f);
}

TEST_F(EnemyTest, HitFlashesAndFloorsHpAtZero) {
  open(Util::DIFFICULT_NORMAL);
  Enemy* enemy = spawn("Enemy00");
  EXPECT_EQ(enemy->getDamageSprite()->getOpacity(), 0);
  EXPECT_TRUE(enemy->addDamage(10));
  EXPECT_EQ(enemy->getHp(), 35);
  EXPECT_EQ(enemy->getDamageSprite()->getOpacity(), 255);
  stepSeconds(0.2f);
  EXPECT_EQ(enemy->getDamageSprite()->getOpacity(), 0);
  // 500 is far more than the 35 points left, so the result shows that hit points stop at 0 instead
  // of going negative.
  EXPECT_TRUE(enemy->addDamage(500));
  EXPECT_EQ(enemy->getHp(), 0);
}

// checkVisible() answers true once the box has left the window, so false means the enemy still
// counts as visible. A box that merely touches the bottom edge is still in; one point further down
// it is out.
TEST_F(EnemyTest, VisibleWhileItsBoxTouchesThePlayWindow) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  Enemy* enemy = spawn("Enemy11", eng::Vec2{320.0f, window.getMaxY()});
  const float half = enemy->getContentSize().height / 2;
  EXPECT_FALSE(enemy->checkVisible());  // spawned half outside the top edge
  enemy->setPosition(eng::Vec2{320.0f, window.getMinY() - half});
  EXPECT_FALSE(enemy->checkVisible());  // touching the bottom edge
  enemy->setPosition(eng::Vec2{320.0f, window.getMinY() - half - 1.0f});
  EXPECT_TRUE(enemy->checkVisible());
}

TEST_F(EnemyTest, KindsFireOnlyAboveTheBulletLine) {
  open(Util::DIFFICULT_NORMAL);
  const float line = GameData::getInstance()->getBulletLimit();
  Enemy* enemy = spawn("Enemy00");
  // Every step first sinks the enemy by one point; it fires only from strictly above the line.
  EXPECT_TRUE(firing(enemy, 200, eng::Vec2{320.0f, line + 1.0f}).empty());
  // A step from line + 1 ends exactly on the line, which is not enough to fire, while line + 1.5
  // ends half a point above it. The same enemy goes on from frame 200, so this run covers frames
  // 201 to 400 and catches the shot at 220.
  EXPECT_EQ(firing(enemy, 200, eng::Vec2{320.0f, line + 1.5f}).size(), 1u);
}

// Frames of the enemy's life at which each kind fires, and how many bullets, by difficulty.
TEST_F(EnemyTest, AttackTimetablesByKindAndDifficulty) {
  using Shots = std::map<int, size_t>;
  // `shots` maps a frame to the number of bullets fired on it, so {{20, 2}, {30, 3}} means two
  // bullets at frame 20 and three at frame 30. The whole map is compared, which makes a shot on
  // any unlisted frame within `frames` a failure too; an empty map demands silence throughout.
  struct Row {
    const char* kind;
    Util::DIFFICULT difficulty;
    int frames;
    Shots shots;
  };
  const Util::DIFFICULT E = Util::DIFFICULT_EASY, N = Util::DIFFICULT_NORMAL,
                        H = Util::DIFFICULT_HARD, L = Util::DIFFICULT_HELL, G = Util::DIFFICULT_GOD;
  const Row rows[] = {
      {"Enemy00", N, 400, {{20, 1}, {220, 1}}},
      {"Enemy00", H, 200, {{20, 1}}},
      {"Enemy00", L, 200, {{20, 1}, {26, 1}, {32, 1}}},
      {"Enemy00", G, 80, {{20, 1}, {26, 1}, {32, 1}, {60, 1}, {66, 1}, {72, 1}}},
      {"Enemy01", E, 200, {{10, 2}}},
      {"Enemy01", L, 200, {{20, 2}, {30, 3}}},
      {"Enemy01", G, 40, {{20, 9}, {26, 9}, {32, 9}}},
      {"Enemy02", N, 200, {{10, 3}}},
      {"Enemy02", L, 200, {{10, 2}, {18, 3}, {26, 4}}},
      {"Enemy02", G, 200, {{10, 3}}},
      {"Enemy04", G, 200, {}},
      {"Enemy05", E, 400, {{30, 1}, {70, 1}}},
      {"Enemy05", H, 400, {{30, 1}, {50, 1}, {70, 1}}},
      {"Enemy05", L, 400, {{30, 1}, {50, 2}, {70, 1}}},
      {"Enemy05", G, 170, {{80, 8}, {160, 8}}},
      {"Enemy06", N, 160, {{50, 2}}},
      {"Enemy06", H, 160, {{30, 2}, {70, 2}}},
      {"Enemy06", L, 160, {{30, 2}, {50, 3}, {70, 2}}},
      {"Enemy06",
       G,
       160,
       {{12, 5}, {48, 5}, {60, 5}, {84, 5}, {96, 5}, {120, 5}, {132, 5}, {160, 5}}},
      {"Enemy08", N, 160, {{30, 1}, {110, 1}}},
      {"Enemy08", L, 80, {{30, 1}, {34, 1}, {38, 1}}},
      {"Enemy08", G, 80, {{20, 1}}},
      {"Enemy11", N, 120, {{20, 8}}},
      {"Enemy11", L, 120, {{20, 8}, {24, 8}, {28, 8}}},
      {"Enemy11", G, 120, {{6, 8}, {12, 8}, {18, 8}, {24, 8}, {30, 8}, {36, 8}, {120, 8}}},
  };
  for (const Row& row : rows) {
    open(row.difficulty);
    Enemy* enemy = spawn(row.kind);
    EXPECT_EQ(firing(enemy, row.frames, kHigh), row.shots)
        << row.kind << " on difficulty " << row.difficulty;
  }
}

TEST_F(EnemyTest, GodRowsFireTheirSpecialBullets) {
  struct Row {
    const char* kind;
    int frames;
    std::function<bool(StageObject*)> isKind;
    int power;
  };
  // `frames` is the first frame on which the kind fires on this difficulty, as in the timetable
  // above, so the run stops right after the first volley and the pending list holds nothing else.
  const Row rows[] = {
      {"Enemy00", 20, [](StageObject* b) { return dynamic_cast<BulletB06A*>(b) != nullptr; }, 200},
      {"Enemy02", 10, [](StageObject* b) { return dynamic_cast<BulletB12A*>(b) != nullptr; }, 200},
      {"Enemy05", 80, [](StageObject* b) { return dynamic_cast<BulletB06A*>(b) != nullptr; }, 200},
      {"Enemy06", 12, [](StageObject* b) { return dynamic_cast<BulletB06A*>(b) != nullptr; }, 200},
      {"Enemy08", 20, [](StageObject* b) { return dynamic_cast<BulletB12A*>(b) != nullptr; }, 200},
      {"Enemy11", 6, [](StageObject* b) { return dynamic_cast<BulletB10A*>(b) != nullptr; }, 100},
  };
  for (const Row& row : rows) {
    open(Util::DIFFICULT_GOD);
    Enemy* enemy = spawn(row.kind);
    firing(enemy, row.frames, kHigh);
    // Without this check an enemy that never fired would pass, as the loop below would have
    // nothing to look at.
    ASSERT_FALSE(stage->getPendingEnemyBullets().empty()) << row.kind;
    for (StageObject* b : stage->getPendingEnemyBullets()) {
      EXPECT_TRUE(row.isKind(b)) << row.kind;
      EXPECT_EQ(dynamic_cast<Bullet*>(b)->getPower(), row.power) << row.kind;
    }
  }
}

TEST_F(EnemyTest, Enemy05GodRingTurnsWithItsAge) {
  open(Util::DIFFICULT_GOD);
  Enemy* enemy = spawn("Enemy05");
  firing(enemy, 80, kHigh);
  const std::vector<float> ring = pendingDirections();
  ASSERT_EQ(ring.size(), 8u);
  // The integer division is intended to match whole steps of six frames: 80 / 6 is 13, so the ring
  // is turned by 13 x pi/32, about 1.28 radians. Dividing as floating point would give 13.33 steps
  // and miss the tolerance.
  const double turn = (80 / 6) * (M_PI / 32);
  for (size_t i = 0; i < ring.size(); ++i) {
    EXPECT_NEAR(std::remainder(ring[i] - (i * M_PI / 4 + turn), 2 * M_PI), 0.0, 1e-5) << i;
  }
}

TEST_F(EnemyTest, MovementsOfHopWeaveAndStraightKinds) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Vec2 start{320.0f, 1100.0f};
  // Straight below the start, so a kind that heads for the player moves down only and its expected
  // x stays 0.
  playerAt(eng::Vec2{320.0f, 500.0f});
  struct Row {
    const char* kind;
    int frames;
    eng::Vec2 moved;
  };
  // The first part of each y is the one point a frame that these kinds sink; the rest is the
  // kind's own movement. Enemy08 adds 3 x 10 = 30 in ten frames, and Enemy05 is back at its
  // starting x by frame 80 after being 80 to the right at frame 30.
  const Row rows[] = {
      {"Enemy00", 53, {0.0f, -53.0f}},
      {"Enemy00", 56, {0.0f, -56.0f + 20.0f}},   // three rises
      {"Enemy01", 60, {0.0f, -60.0f - 70.0f}},   // and the drop of 90
      {"Enemy05", 30, {80.0f, -30.0f - 30.0f}},  // ten steps right, the bumps cancel
      {"Enemy05", 80, {0.0f, -80.0f - 80.0f}},
      {"Enemy06", 40, {50.0f, -40.0f - 40.0f}},
      {"Enemy08", 10, {0.0f, -10.0f - 30.0f}},  // 3 a frame straight at the player
      {"Enemy11", 25, {0.0f, -25.0f}},
  };
  for (const Row& row : rows) {
    Enemy* enemy = spawn(row.kind, start);
    for (int f = 0; f < row.frames; ++f) enemy->exe();
    EXPECT_NEAR(enemy->getPos().x - start.x, row.moved.x, 1e-3) << row.kind << " " << row.frames;
    EXPECT_NEAR(enemy->getPos().y - start.y, row.moved.y, 1e-3) << row.kind << " " << row.frames;
    // The logical position and the scene node's position must agree after stepping, or the picture
    // would be drawn away from where the enemy is.
    EXPECT_EQ(enemy->getPosition(), enemy->getPos()) << row.kind;
  }
}

TEST_F(EnemyTest, RammerHurtsOnEveryFrameOfContactAndIsPushedBack) {
  for (Util::DIFFICULT d : {Util::DIFFICULT_NORMAL, Util::DIFFICULT_HELL}) {
    open(d);
    BasePlayer* player = stage->getPlayer();
    const eng::Vec2 at = playerAt(eng::Vec2{300.0f, 600.0f});
    Enemy* enemy = spawn("Enemy04", eng::Vec2{at.x + 29.0f, at.y + 100.0f});
    const int hp = player->getHP();
    // Aimed down-left at the player at 7 a frame; contact starts within 30 points on both axes.
    int contacts = 0;
    for (int f = 0; f < 40 && contacts == 0; ++f) {
      enemy->exe();
      // One contact costs the player 40 hit points, so the loss divided by 40 counts contacts. The
      // loop ends at the first one, and its cap of 40 steps covers the case where the enemy never
      // arrives.
      contacts = (hp - player->getHP()) / 40;
    }
    ASSERT_EQ(contacts, 1) << "difficulty " << d;
    const eng::Vec2 afterRam = enemy->getPos();
    enemy->exe();
    // Pushed up by 29 on top of its velocity (the push of 30 shrank to 29 after the ram).
    EXPECT_GT(enemy->getPos().y, afterRam.y + 20.0f) << "difficulty " << d;
    // Only on normal must x stay unchanged during the push; nothing is claimed about sideways
    // movement on the other difficulty.
    if (d == Util::DIFFICULT_NORMAL) {
      EXPECT_EQ(enemy->getPos().x, afterRam.x);
    }
  }
}

TEST_F(EnemyTest, RammerAndWeaverKeepTheirPointValue) {
  open(Util::DIFFICULT_NORMAL);
  for (const char* name : {"Enemy04", "Enemy06"}) {
    Enemy* enemy = spawn(name);
    const int points = enemy->getPoint();
    // 100 steps would cost a decaying kind five points, at frames 20, 40, 60, 80 and 100, so an
    // unchanged value shows that these two kinds do not decay.
    for (int f = 0; f < 100; ++f) {
      enemy->setPos(kHigh);
      enemy->exe();
    }
    EXPECT_EQ(enemy->getPoint(), points) << name;
  }
}

}  // namespace
