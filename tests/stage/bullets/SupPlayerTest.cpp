/*
 * Tests the support character that a full heart gauge calls in: its flight to a station and away
 * again, its own shooting, and the skill it runs while there. Most tests fill the gauge, call
 * skillRequest() and step the character alone with stepToTick(), where two exe() calls make one
 * tick. The ticks share one timetable: on station from 39, skill from 40 to 240, hidden at 278.
 * The last test goes through the stage's button and update() instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "stage/actors/Bullet.h"
#include "stage/actors/SupPlayer.h"
#include "stage/bullets/BulletStage.h"
#include "support/ScreenProbe.h"

namespace {

// The gauge value at which a call-in is accepted: 9999 is refused and 10000 is spent whole.
constexpr int FULL = 10000;

using SupportCharacter = BulletStage;

// Gives null when the stage's support is missing or of another type, so a wrong setup shows up at
// the caller.
SupPlayer* supportOf(StageScene* stage) {
  return dynamic_cast<SupPlayer*>(stage->getSupPlayer());
}

// Steps the support frame by frame until its tick reaches `tick`.
void stepToTick(SupPlayer* sup, int tick) {
  while (sup->getTick() < tick || sup->getFrameCount() % 2 != 0) sup->exe();
}

}  // namespace

TEST_F(SupportCharacter, HeartButtonNeedsAFullGauge) {
  buildStage();
  SupPlayer* sup = supportOf(stage);
  ASSERT_NE(sup, nullptr);
  StageScene* scene = stage;
  EXPECT_FALSE(sup->isVisible());

  // One point short, the request changes neither the phase nor the gauge, so the player loses
  // nothing by pressing early.
  scene->addHeartPoint(FULL - 1);
  sup->skillRequest();
  EXPECT_EQ(sup->getPhase(), SupPlayer::HIDDEN);
  EXPECT_EQ(scene->getHeartPoint(), FULL - 1);

  scene->addHeartPoint(1);
  sup->skillRequest();
  EXPECT_EQ(sup->getPhase(), SupPlayer::ARRIVING);
  EXPECT_EQ(scene->getHeartPoint(), 0);
  EXPECT_TRUE(sup->isVisible());

  // A press while it is out is ignored and keeps a full gauge full.
  scene->addHeartPoint(FULL);
  sup->skillRequest();
  EXPECT_EQ(scene->getHeartPoint(), FULL);
  EXPECT_EQ(sup->getPhase(), SupPlayer::ARRIVING);
}

TEST_F(SupportCharacter, FliesItsArcHoldsAtItsStationAndLeaves) {
  buildStage();
  SupPlayer* sup = supportOf(stage);
  const eng::Vec2 corner = sup->getStartPosition();
  EXPECT_FLOAT_EQ(corner.x, window().getMaxX());
  EXPECT_FLOAT_EQ(corner.y, window().getMinY());
  stage->addHeartPoint(FULL);
  sup->skillRequest();

  // Tick 39 is the first at the station. The offsets from the corner are negative in x and
  // positive in y, so the arc goes left and up from the lower right.
  stepToTick(sup, 39);
  const eng::Vec2 station = sup->getPosition();
  EXPECT_NEAR(station.x - corner.x, -327.6f, 0.1f);
  EXPECT_NEAR(station.y - corner.y, 312.9f, 0.1f);
  for (int tick = 40; tick <= 240; ++tick) {
    stepToTick(sup, tick);
    // Compared exactly, not nearly: for all 201 ticks the station must not drift even by a
    // rounding error.
    ASSERT_EQ(sup->getPosition().x, station.x) << tick;
    ASSERT_EQ(sup->getPosition().y, station.y) << tick;
    ASSERT_EQ(sup->getPhase(), SupPlayer::STATIONED) << tick;
  }
  // Movement starts again at 241, yet the phase stays STATIONED during the whole flight out and
  // turns to HIDDEN only at 278. The phase alone therefore does not tell whether the character is
  // standing still.
  stepToTick(sup, 241);
  EXPECT_NE(sup->getPosition().x, station.x);
  stepToTick(sup, 277);
  EXPECT_TRUE(sup->isVisible());
  EXPECT_EQ(sup->getPhase(), SupPlayer::STATIONED);
  stepToTick(sup, 278);
  EXPECT_FALSE(sup->isVisible());
  EXPECT_EQ(sup->getPhase(), SupPlayer::HIDDEN);

  // Ready for the next call-in, from the corner again.
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  EXPECT_EQ(sup->getPhase(), SupPlayer::ARRIVING);
  EXPECT_EQ(sup->getPosition().x, corner.x);
}

TEST_F(SupportCharacter, ShootsOnItsOwnAndRunsItsSkillBesidePlay) {
  // Support character 1 with its first shot (7011, interval 5) and its beam skill (7018).
  buildStage(Util::PLAYER_NAR, Util::PLAYER_ERI,
             {Util::BULLET_TYPE(8), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(15)});
  SupPlayer* sup = supportOf(stage);
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  std::vector<int> shotTicks;
  int beamTick = 0;
  for (int tick = 1; tick <= 60; ++tick) {
    stepToTick(sup, tick);
    // The bullets are taken on every tick, so each one can be dated by the tick that made it. The
    // type separates the skill's beam from the ordinary shots.
    for (const auto& b : takeShots()) {
      if (b->getBulletType() == Bullet::ERASER) {
        beamTick = tick;
      } else {
        shotTicks.push_back(tick);
      }
    }
    // A main character's skill would stop the stage here; the support's must leave it in play
    // throughout.
    ASSERT_EQ(stage->getGameState(), StageScene::IN_PLAY) << tick;
  }
  // Not touched, never steered: it fires on every fifth tick, the skill running beside.
  EXPECT_EQ(shotTicks, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
  // The skill begins at tick 40 and 7018 fires on its skill tick 9, hence 49.
  EXPECT_EQ(beamTick, 49);
}

// Both shot slots are empty, so whatever takeShots() returns comes from the skill. Its skill tick
// 0 falls on tick 40, so skill tick 200 falls on 240, the last tick before the character flies
// off.
TEST_F(SupportCharacter, LongSkillFiresItsLastVolleyAtTheLastStationTick) {
  buildStage(Util::PLAYER_ERI, Util::PLAYER_NAR,
             {Util::BULLET_TYPE_NONE, Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)});
  SupPlayer* sup = supportOf(stage);
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  int lastVolley = 0;
  for (int tick = 1; tick <= 260; ++tick) {
    stepToTick(sup, tick);
    if (!takeShots().empty()) lastVolley = tick;
  }
  EXPECT_EQ(lastVolley, 240);
  EXPECT_EQ(sup->getSkillState(), 0);
}

TEST_F(SupportCharacter, CharacterFiveShotsAndSkillReturn) {
  // Character 5's defaults: 7051 in slot 0 and 7056 as its skill.
  buildStage(Util::PLAYER_NAR, Util::PLAYER_GAV,
             {Util::BULLET_TYPE(40), Util::BULLET_TYPE(41), Util::BULLET_TYPE(45)});
  SupPlayer* sup = supportOf(stage);
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  size_t shots = 0;
  // A hundred ticks are enough for the skill to finish: it starts at 40, and 7056 runs for 30
  // ticks, to about 70.
  for (int tick = 1; tick <= 100; ++tick) {
    stepToTick(sup, tick);
    shots += takeShots().size();
  }
  EXPECT_GT(shots, 0u);
  // State 0 shows that the skill came to its end and did not stay running.
  EXPECT_EQ(sup->getSkillState(), 0);
}

TEST_F(SupportCharacter, StopsShootingAfterTheClearButFinishesItsSkill) {
  buildStage(Util::PLAYER_ERI, Util::PLAYER_NAR,
             {Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)});
  SupPlayer* sup = supportOf(stage);
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  stepToTick(sup, 60);
  // Throws away what was fired before the clear, so that the check below sees only later bullets.
  takeShots();
  stage->setStageState(StageScene::CLEARED);
  stepToTick(sup, 241);
  // The stage refuses new player bullets once cleared; what still runs shows in the skill state.
  EXPECT_TRUE(takeShots().empty());
  EXPECT_EQ(sup->getSkillState(), 0);
  // At the clear, on tick 60, the skill was only about 20 ticks in. A count of 201 shows that it
  // ran on through skill tick 200 and was not cut short.
  EXPECT_EQ(sup->getSkillTick(), 201);
}

TEST_F(SupportCharacter, CharacterThreeWithThePassiveValueIsPoweredUp) {
  buildStage(Util::PLAYER_NAR, Util::PLAYER_MIK,
             {Util::BULLET_TYPE(24), Util::BULLET_TYPE(28), Util::BULLET_TYPE(29)});
  SupPlayer* sup = supportOf(stage);
  // The power-up is in force as soon as the stage is built, before any call-in, and it also
  // selects the body picture.
  EXPECT_TRUE(sup->getPowerUp());
  EXPECT_EQ(probe::pictureName(sup->getBodySprite()), "d752a.png");
  stage->addHeartPoint(FULL);
  sup->skillRequest();
  stepToTick(sup, 6);
  const auto shots = takeShots();
  // Exactly one bullet has been made up to tick 6, so its power can be read without sorting shots.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->getPower(), 38);
}

TEST_F(SupportCharacter, HeartButtonCallsItInAndTheStageFliesIt) {
  buildStage();
  StageScene* scene = stage;
  SupPlayer* sup = supportOf(stage);
  const eng::Vec2 corner = sup->getStartPosition();
  scene->addHeartPoint(FULL);
  scene->pressHeartButton(nullptr);
  EXPECT_EQ(sup->getPhase(), SupPlayer::ARRIVING);
  // 78 frames are 39 ticks. The stage's own update must step the support once per frame to land on
  // the same station as the arc test; a missed or doubled step would show in the tick and in the
  // position.
  for (int frame = 0; frame < 78; ++frame) scene->update(1.0f / 60.0f);
  EXPECT_EQ(sup->getTick(), 39);
  EXPECT_NEAR(sup->getPosition().x - corner.x, -327.6f, 0.1f);
  EXPECT_NEAR(sup->getPosition().y - corner.y, 312.9f, 0.1f);
}
