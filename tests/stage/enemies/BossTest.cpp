/*
 * Puts the four bosses on a test stage and checks their strength, entry, attack timetables,
 * movement and defeat. A boss sinks into view until the stage is set to BOSS_STOP, and then fights
 * through a cycle of ticks, each two exe() calls long. fight() brings a boss to tick 1, and
 * stepToTick() moves it on and notes how many bullets each tick added to the stage's pending list.
 * Most tests step only the boss; stepSeconds() runs the stage where its own timing matters. Tests
 * that depend on chance script the random draws first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Boss00.h"
#include "stage/actors/Boss01.h"
#include "stage/actors/Boss02.h"
#include "stage/actors/Boss03.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/BulletB02A.h"
#include "stage/actors/BulletB04A.h"
#include "stage/effects/SkillWindow.h"
#include "stage/enemies/EnemyStage.h"

namespace {

using Maker = std::function<Boss*(eng::Vec2, StageScene*)>;

// The index is the boss number used in the tables below. Each lambda names its return type because
// the create() functions return different classes.
const Maker kBosses[] = {
    [](eng::Vec2 p, StageScene* s) -> Boss* { return Boss00::create(p, s); },
    [](eng::Vec2 p, StageScene* s) -> Boss* { return Boss01::create(p, s); },
    [](eng::Vec2 p, StageScene* s) -> Boss* { return Boss02::create(p, s); },
    [](eng::Vec2 p, StageScene* s) -> Boss* { return Boss03::create(p, s); },
};

// Shared steps for making a boss and moving it to a chosen moment of its cycle.
class BossTest : public EnemyStage {
 protected:
  // Leaves the boss sinking and inactive; a test that needs it to fight uses fight() instead.
  Boss* spawn(int boss, eng::Vec2 at = {320.0f, 900.0f}) {
    Boss* made = kBosses[boss](at, stage);
    stage->addEnemy(made);
    return made;
  }
  // Stops the map for the fight and steps until the boss has become active (tick 1).
  Boss* fight(int boss, eng::Vec2 at = {320.0f, 900.0f}) {
    // The stage is stopped before the boss is made, so the boss turns active where it stands
    // instead of sinking first.
    stage->setStageState(StageScene::BOSS_STOP);
    Boss* made = spawn(boss, at);
    made->exe();
    made->exe();
    return made;
  }
  // Steps the boss until its tick reaches `tick`, and notes the bullets each tick made.
  std::map<int, size_t> stepToTick(Boss* boss, int tick) {
    // Holds only the ticks that made bullets, so comparing it with an expected map also proves the
    // other ticks silent.
    std::map<int, size_t> shots;
    // Tests for equality, so the loop also runs through the end of a cycle to a lower tick of the
    // next one. It returns at once if the boss is already there, and the tick asked for must be
    // one the cycle reaches.
    while (boss->getTick() != tick) {
      const size_t before = pending();
      boss->exe();
      boss->exe();
      if (pending() > before) shots[boss->getTick()] = pending() - before;
    }
    return shots;
  }
  std::string caption() const { return stage->getSkillWindow()->getLabel()->getString(); }
};

TEST_F(BossTest, HpAndPowerByDifficultyAreRecordedForTheGauge) {
  // One row per boss, one column per difficulty. In every column the other bosses have 1.5, 2 and
  // 1.25 times the HP of boss 0: on the second difficulty 2000 gives 3000, 4000 and 2500.
  const int hp[4][5] = {{1120, 2000, 4500, 8000, 16000},
                        {1680, 3000, 6750, 12000, 24000},
                        {2240, 4000, 9000, 16000, 32000},
                        {1400, 2500, 5625, 10000, 20000}};
  const int power[5] = {2, 10, 15, 20, 200};
  for (int d = 0; d < Util::DIFFICULT_COUNT; ++d) {
    open(static_cast<Util::DIFFICULT>(d));
    for (int b = 0; b < 4; ++b) {
      Boss* boss = spawn(b);
      EXPECT_EQ(boss->getHp(), hp[b][d]) << "boss " << b << " difficulty " << d;
      // Each new boss overwrites the recorded HP, so it is read right after the spawn.
      EXPECT_EQ(PlayData::getInstance()->getBossHP(), hp[b][d]);
      EXPECT_EQ(boss->getPower(), power[d]);
      // A boss carries neither heart nor skill items.
      EXPECT_EQ(boss->getHeartNum() + boss->getSkillNum(), 0);
      EXPECT_FALSE(boss->getActive());
    }
  }
}

TEST_F(BossTest, UnknownStoredDifficultyStillGivesABossThatCanBeDefeated) {
  // Has to be stored before the stage opens, and 9 lies beyond the five difficulties in the table
  // above.
  eng::SettingsStore::getInstance()->setInt("stage0_difficult", 9);
  openStage();
  Boss* boss = fight(0);
  // The exact HP is left open. It must be above 0, be the same in the gauge's record, and be used
  // up by one hit of that size.
  EXPECT_GT(boss->getHp(), 0);
  EXPECT_EQ(PlayData::getInstance()->getBossHP(), boss->getHp());
  boss->addDamage(boss->getHp());
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_DEFEATED);
}

TEST_F(BossTest, SinkingBossIgnoresHitsAndSinksUntilTheStageStops) {
  open(Util::DIFFICULT_NORMAL);
  Boss* boss = spawn(1);
  const int hp = boss->getHp();
  // 100 frames are 50 steps of 2, which takes the boss from 900 to 800.
  for (int f = 0; f < 100; ++f) boss->exe();
  EXPECT_EQ(boss->getPos().y, 800.0f);  // 2 points every second frame
  // While it sinks, a hit is refused outright: no HP lost, no damage flash, no gauge.
  EXPECT_FALSE(boss->addDamage(500));
  EXPECT_EQ(boss->getHp(), hp);
  EXPECT_EQ(boss->getDamageSprite()->getOpacity(), 0);
  EXPECT_EQ(stage->getBossHPBar(), nullptr);  // nothing asked for a gauge
  EXPECT_EQ(boss->getPoint(), 300);           // no decay while sinking
  EXPECT_FALSE(boss->getActive());

  stage->setStageState(StageScene::BOSS_STOP);
  boss->exe();
  boss->exe();
  EXPECT_TRUE(boss->getActive());
  EXPECT_EQ(boss->getTick(), 1);  // the first cycle skips tick 0
  EXPECT_TRUE(boss->addDamage(500));
  EXPECT_EQ(boss->getHp(), hp - 500);
}

TEST_F(BossTest, SinkingBossIsHeldAtTheBottomOfThePlayWindow) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  Boss* boss = spawn(2, eng::Vec2{320.0f, window.getMinY() + 10.0f});
  // 20 steps of 2 would carry it 40 down, but only 10 are left, so it has to be held at the edge.
  for (int f = 0; f < 40; ++f) boss->exe();
  EXPECT_EQ(boss->getPos().y, window.getMinY());
  EXPECT_FALSE(boss->getActive());
}

TEST_F(BossTest, DefeatSetsBossDefeatedThenClearedAfterTheFade) {
  open(Util::DIFFICULT_NORMAL);
  Boss* boss = fight(0);
  for (int f = 0; f < 400; ++f) boss->exe();  // the point value decays as it fights
  // The value starts at 300 and falls only while the boss fights, so a quick win scores more.
  EXPECT_EQ(boss->getPoint(), 180);
  // Leaves 1 HP, to show that the defeat comes with the last point and not before.
  boss->addDamage(boss->getHp() - 1);
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_STOP);
  // 5 damage against 1 HP must stop at 0, not go to -4.
  boss->addDamage(5);
  EXPECT_EQ(boss->getHp(), 0);
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_DEFEATED);
  EXPECT_EQ(stage->getScore(), 180);  // no difficulty factor for a boss
  boss->addDamage(5);                 // bullets still in flight start nothing again
  EXPECT_EQ(stage->getScore(), 180);

  // At 1.45 s the picture has faded out but the stage is not yet cleared; the clear follows within
  // the next tenth of a second.
  stepSeconds(1.45f);
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_DEFEATED);
  EXPECT_EQ(boss->getSprite()->getOpacity(), 0);
  stepSeconds(0.1f);
  EXPECT_NE(stage->getCurrentModal(), nullptr);  // the clear overlay opened
  EXPECT_TRUE(PlayData::getInstance()->getStageClear());
  EXPECT_EQ(stage->getStageState(), StageScene::CLEARED);
}

TEST_F(BossTest, BossFallingAfterTheMainCharacterDiedScoresLikeAnEnemy) {
  open(Util::DIFFICULT_HARD);
  Boss* boss = fight(3);
  // With the main character dead, the same blow must not lead to a stage clear, so the stage stays
  // at BOSS_STOP.
  stage->setGameState(StageScene::DEAD);
  boss->addDamage(boss->getHp());
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_STOP);
  // Here the boss ends through the return value of exe(), as an ordinary enemy does. Its score
  // then takes the difficulty factor, 200 * 3 = 600 on hard, which a boss defeated in play does
  // not get.
  EXPECT_TRUE(boss->exe());
  EXPECT_EQ(stage->getScore(), 200 * 3);
}

TEST_F(BossTest, Boss00OnNormalBurstsEveryTwentyTicksThenRingsAtTick240) {
  open(Util::DIFFICULT_NORMAL);
  Boss* boss = fight(0);
  // One tick past the ring at 240, so that the ring's own tick is among those noted.
  const std::map<int, size_t> shots = stepToTick(boss, 241);
  const std::map<int, size_t> expected = {{20, 6},  {40, 6},  {60, 6},  {80, 6},  {100, 6},
                                          {120, 6}, {140, 6}, {160, 6}, {180, 6}, {240, 32}};
  EXPECT_EQ(shots, expected);
  // The bursts drift apart: each bullet has a small acceleration of its own.
  const auto& bullets = stage->getPendingEnemyBullets();
  // Bullets are appended in the order they are made, so the first six are the burst of tick 20 and
  // the last one belongs to the ring.
  for (size_t i = 0; i < 6; ++i) {
    const auto* bullet = dynamic_cast<Bullet*>(bullets.at(i));
    EXPECT_LE(std::fabs(bullet->getAcceleration().x), 0.005f);
    // The directions differ, so the speed is checked as the length of the velocity.
    EXPECT_NEAR(std::hypot(bullet->getVelocity().x, bullet->getVelocity().y), 7.0f, 1e-4);
    EXPECT_EQ(bullet->getPower(), 10);
  }
  EXPECT_NE(dynamic_cast<BulletB02A*>(bullets.at(bullets.size() - 1)), nullptr);
}

TEST_F(BossTest, Boss00SlamsBackOntoItsFloorAtTick240) {
  open(Util::DIFFICULT_EASY);
  Boss* boss = fight(0, eng::Vec2{320.0f, 700.0f});
  const auto* boss00 = static_cast<Boss00*>(boss);
  // The floor is the height at which the boss was made, here 700.
  EXPECT_EQ(boss00->getFloorY(), 700);
  stepToTick(boss, 200);
  EXPECT_EQ(caption(), "衝撃波");
  stepToTick(boss, 239);
  EXPECT_GT(boss->getPos().y, 790.0f);  // risen during the pattern
  stepToTick(boss, 240);
  // Exact equality: the slam puts the boss on its floor and does not leave it a fraction above or
  // below.
  EXPECT_EQ(boss->getPos().y, 700.0f);
  // Goes on into the following ticks, because rising and slamming again must not carry the floor
  // downwards.
  for (int t = 0; t < 200; ++t) {
    boss->exe();
    boss->exe();
    ASSERT_GE(boss->getPos().y, 700.0f) << "tick " << boss->getTick();
  }
}

TEST_F(BossTest, CaptionsComeAtTheirTicks) {
  struct Row {
    int boss;
    int tick;
    const char* text;
    int frames;
  };
  const Row rows[] = {
      {0, 200, "衝撃波", 60},
      {1, 360, "ブリザード", 60},
      {1, 515, "ティリーキャノン", 120},
      {2, 140, "ドラゴンカシューネ", 60},
      {2, 360, "ドラゴンブレス", 60},
      {3, 290, "アイスブレード", 60},
  };
  for (const Row& row : rows) {
    // A fresh stage for each row, so that the caption of the row before cannot be taken for this
    // one's.
    open(Util::DIFFICULT_NORMAL);
    Boss* boss = fight(row.boss);
    // Looking one tick early as well pins the caption to its exact tick; a check at the tick alone
    // would also accept one that came too soon.
    stepToTick(boss, row.tick - 1);
    EXPECT_NE(caption(), row.text) << "boss " << row.boss;
    stepToTick(boss, row.tick);
    EXPECT_EQ(caption(), row.text) << "boss " << row.boss;
    EXPECT_EQ(stage->getSkillWindow()->getFramesLeft(), row.frames);
  }
}

TEST_F(BossTest, Boss01CannonStandsStillForTheLastTicksOfItsCycle) {
  open(Util::DIFFICULT_NORMAL);
  Boss* boss = fight(1);
  // The cannon is announced at tick 515; from 586 to 599 the boss neither fires nor moves.
  stepToTick(boss, 586);
  const eng::Vec2 at = boss->getPos();
  const auto shots = stepToTick(boss, 599);
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(boss->getPos(), at);
}

// Counts the bullets made over a stretch of ticks, to show how difficulty changes the volume of an
// attack. For Boss01 the same 40 ticks give 9, 30 and 90 bullets on normal, hard and hell.
TEST_F(BossTest, AttackVolumesByDifficulty) {
  struct Row {
    int boss;
    Util::DIFFICULT difficulty;
    int fromTick;
    int toTick;
    size_t bullets;
  };
  const Row rows[] = {
      // Boss01 paces: aimed triples, one fan at m = 5, five pairs of fans on hard, ten triples on
      // hell, per 40 ticks.
      {1, Util::DIFFICULT_NORMAL, 1, 40, 9},
      {1, Util::DIFFICULT_HARD, 1, 40, 5 * 2 * 3},
      {1, Util::DIFFICULT_HELL, 1, 40, 10 * 3 * 3},
      // Boss02's crosses before its first pattern come on hell and god only.
      {2, Util::DIFFICULT_NORMAL, 1, 49, 0},
      {2, Util::DIFFICULT_GOD, 1, 49, 4 * 4},
      // Boss03's stops: four single shots on normal, four triples on hard.
      {3, Util::DIFFICULT_NORMAL, 30, 59, 4},
      {3, Util::DIFFICULT_HARD, 30, 59, 12},
  };
  for (const Row& row : rows) {
    open(row.difficulty);
    Boss* boss = fight(row.boss);
    // fight() has already run tick 1, so only later ranges need a lead-in. It stops one tick
    // short, so that the first tick of the range is counted.
    if (row.fromTick > 1) stepToTick(boss, row.fromTick - 1);
    const size_t before = pending();
    stepToTick(boss, row.toTick);
    EXPECT_EQ(pending() - before, row.bullets)
        << "boss " << row.boss << " difficulty " << row.difficulty;
  }
}

TEST_F(BossTest, RandomFloatIsTenthsFromOneDraw) {
  open(Util::DIFFICULT_NORMAL);
  // The draw is taken modulo 11 and divided by 10, so 1.0 can come up and 11 starts again at 0.
  // The largest draw, 4294967295, leaves 3 and gives 0.3.
  const std::pair<uint32_t, float> cases[] = {
      {0, 0.0f}, {5, 0.5f}, {10, 1.0f}, {11, 0.0f}, {4294967295u, 0.3f}};
  for (const auto& [draw, value] : cases) {
    scriptDraws({draw});
    EXPECT_FLOAT_EQ(Boss::getRandomFloat(), value) << draw;
    EXPECT_EQ(drawsTaken(), 1);
  }
}

TEST_F(BossTest, Boss03BladesStartAtSignedRandomOffsets) {
  open(Util::DIFFICULT_HELL);
  // Only spawned, not fought, and never stepped: attack2() is called directly, so the boss is
  // still at (320, 800) when the blades are made.
  auto* boss = static_cast<Boss03*>(spawn(3, eng::Vec2{320.0f, 800.0f}));
  struct Row {
    uint32_t rx;
    uint32_t ry;
    eng::Vec2 start;
  };
  // The rows fit x = 320 + rx % 100 - 50 and y = 800 + 30 - ry % 10. For 150 and 13 that is 320 +
  // 50 - 50 = 320 and 800 + 30 - 3 = 827. The draws are unsigned, so an offset to the left comes
  // out right only if the subtraction is signed.
  const Row rows[] = {
      {0, 0, {270.0f, 830.0f}}, {99, 9, {369.0f, 821.0f}}, {150, 13, {320.0f, 827.0f}}};
  for (const Row& row : rows) {
    scriptDraws({row.rx, row.ry});
    const size_t before = pending();
    boss->attack2(14);
    ASSERT_EQ(pending() - before, 16u);
    // Two draws serve the whole group, so all 16 blades share one starting point.
    EXPECT_EQ(drawsTaken(), 2);
    for (size_t i = before; i < pending(); ++i) {
      const auto* blade = dynamic_cast<BulletB04A*>(stage->getPendingEnemyBullets().at(i));
      ASSERT_NE(blade, nullptr);
      EXPECT_EQ(blade->getPos(), row.start) << row.rx << ", " << row.ry;
      EXPECT_EQ(blade->getPower(), 10);  // half the hell power
    }
  }
  const size_t before = pending();
  // 14 makes blades and 13 makes none: the attack fires on chosen ticks only.
  boss->attack2(13);
  EXPECT_EQ(pending(), before);
}

TEST_F(BossTest, Boss03GlidesAnEighthOfTheWayToTheCentreEachStep) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  const eng::Vec2 centre{window.getMidX(), window.getMidY()};
  Boss* boss = fight(3, eng::Vec2{100.0f, 1000.0f});
  stepToTick(boss, 209);
  const eng::Vec2 from = boss->getPos();
  // One glide step covers an eighth of what is left, so the steps shrink: with 320 to go the first
  // is 40 and the next 35.
  stepToTick(boss, 210);
  const eng::Vec2 to = boss->getPos();
  EXPECT_NEAR(to.x - from.x, (centre.x - from.x) / 8, 1e-3);
  EXPECT_NEAR(to.y - from.y, (centre.y - from.y) / 8, 1e-3);
  stepToTick(boss, 249);
  // Forty such steps leave (7/8)^40, under half a percent, of the way.
  const float left = std::hypot(boss->getPos().x - centre.x, boss->getPos().y - centre.y);
  EXPECT_LE(left, 0.005f * std::hypot(from.x - centre.x, from.y - centre.y) + 0.01f);
}

// The play window's edge on which the boss's centre is expected to come to rest.
enum class Edge { Left, Right, Bottom, Top };

// One boss, start, random draw and tick, with the edge that the boss should be standing on by
// then.
struct EdgeRow {
  const char* what;
  int boss;
  eng::Vec2 at;   // where it is made
  uint32_t draw;  // every random draw
  int tick;       // stepped to
  Edge edge;
};

TEST_F(BossTest, FightingBossStandsWithItsCentreOnTheEdgeItIsPushedAgainst) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  // Draws of tenths give directions: 0 right, 2 a little right of up, 7 a little left of down.
  // Boss03's first dash (tick 30: its first cycle skips tick 0) ends against the edge; it stands
  // there through its stop.
  const EdgeRow rows[] = {
      {"Boss01 walking left", 1, {window.getMinX() + 20.0f, 900.0f}, 0, 59, Edge::Left},
      {"Boss01 standing after its walk left",
       1,
       {window.getMinX() + 20.0f, 900.0f},
       0,
       119,
       Edge::Left},
      {"Boss01 walking right", 1, {window.getMaxX() - 20.0f, 900.0f}, 0, 239, Edge::Right},
      {"Boss03 dashing right", 3, {600.0f, 700.0f}, 0, 39, Edge::Right},
      {"Boss03 stopped after dashing right", 3, {600.0f, 700.0f}, 0, 59, Edge::Right},
      {"Boss03 dashing down", 3, {320.0f, window.getMinY() + 40.0f}, 7, 39, Edge::Bottom},
      {"Boss03 dashing up", 3, {320.0f, window.getMaxY() - 40.0f}, 2, 39, Edge::Top},
      {"Boss02 drifting up", 2, {320.0f, window.getMaxY() - 40.0f}, 2, 119, Edge::Top},
  };
  for (const EdgeRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Set before the boss is made, so that no draw of its own comes in ahead of the scripted one.
    // As tenths of a full turn, 2 is 72 degrees and 7 is 252.
    scriptDraws({row.draw});
    Boss* boss = fight(row.boss, row.at);
    stepToTick(boss, row.tick);
    const eng::Vec2 at = boss->getPos();
    // Only the centre is held: half the picture reaches past the edge.
    switch (row.edge) {
      case Edge::Left:
        EXPECT_EQ(at.x, window.getMinX());
        break;
      case Edge::Right:
        EXPECT_EQ(at.x, window.getMaxX());
        break;
      case Edge::Bottom:
        EXPECT_EQ(at.y, window.getMinY());
        break;
      case Edge::Top:
        EXPECT_EQ(at.y, window.getMaxY());
        break;
    }
    // The node must follow the held position; otherwise the picture would be drawn where the boss
    // no longer is.
    EXPECT_EQ(boss->getPosition(), at);
    // All rows share one stage, so the boss is taken out of its list before the next row adds
    // another.
    stage->setEnemys({});
  }
}

TEST_F(BossTest, BossPushedAgainstAnEdgeLeavesItWhenItsVelocityTurns) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  // Boss01 walks left for 60 ticks, stands, then walks right 2 a step from tick 120.
  Boss* boss = fight(1, eng::Vec2{window.getMinX() + 20.0f, 900.0f});
  stepToTick(boss, 119);
  ASSERT_EQ(boss->getPos().x, window.getMinX());
  // Ticks 120 to 124 are five steps of 2, so the boss stands exactly 10 from the edge. Had it gone
  // on counting its way past the edge, it would first have to walk that distance back.
  stepToTick(boss, 124);
  EXPECT_FLOAT_EQ(boss->getPos().x, window.getMinX() + 10.0f);
}

TEST_F(BossTest, BossMadeOnTheWindowsTopEdgeSinksInFromThere) {
  open(Util::DIFFICULT_NORMAL);
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  // As the layouts place it: half its picture above the window, sinking 2 every second frame.
  Boss* boss = spawn(2, eng::Vec2{320.0f, window.getMaxY()});
  // Ten steps of 2 give the full 20, so starting exactly on the edge neither holds the boss back
  // nor turns it active.
  for (int f = 0; f < 20; ++f) boss->exe();
  EXPECT_EQ(boss->getPos().y, window.getMaxY() - 20.0f);
  EXPECT_FALSE(boss->getActive());
}

TEST_F(BossTest, FrozenBossResumesAtTheSameTickAndStillTakesDamage) {
  open(Util::DIFFICULT_NORMAL);
  Boss* boss = fight(2);
  stepToTick(boss, 10);
  const eng::Vec2 at = boss->getPos();
  boss->freeze(20);
  // The frames of the freeze advance neither the tick nor the position, so the attack pattern
  // loses nothing and goes on from tick 10.
  for (int f = 0; f < 21; ++f) boss->exe();
  EXPECT_EQ(boss->getTick(), 10);
  EXPECT_EQ(boss->getPos(), at);
  EXPECT_TRUE(boss->addDamage(100));
  // 4000 - 100: a frozen boss is still open to hits.
  EXPECT_EQ(boss->getHp(), 3900);
  boss->exe();
  boss->exe();
  EXPECT_EQ(boss->getTick(), 11);
}

}  // namespace
