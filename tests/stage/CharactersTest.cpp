/*
 * Opens a stage with a chosen main character and steps it frame by frame, checking its size, hit
 * boxes, damage, walk cycle, shots and skill. What the character uses is put into GameData before
 * openStage, since the stage is built from it. Sound is checked through a recording null audio
 * that SetUp installs before a stage opens. The character acts on every second frame, so the frame
 * counts here are twice the ticks they stand for. The last two tests need no stage: they check the
 * weapon number table and the geometry shared by stage actors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/Probe.h"
#include "stage/StageFixture.h"
#include "stage/actors/Player00.h"
#include "stage/actors/Player01.h"
#include "stage/actors/Player02.h"
#include "stage/actors/Player03.h"
#include "stage/actors/Player04.h"
#include "stage/actors/Player05.h"
#include "stage/effects/SkillWindow.h"
#include "support/HeadlessGame.h"

namespace {

class Characters : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    audio = HeadlessGame::installNullAudio();
  }
  // Records the calls the stage makes; the tests read music and effects back from it.
  eng::NullAudio* audio = nullptr;
};

// The character stands at (320, 340). Its hit box is 15 by 15 whatever the drawn size, so it
// starts at 320 - 7.5 = 312.5, while items are caught with the whole picture: for the 136 wide one
// that box starts at 320 - 68 = 252.
TEST_F(Characters, EachMainCharacterHasItsClassSizeHitBoxesAndFullHP) {
  struct Case {
    int character;
    // A reference, because type_info objects can't be copied.
    const std::type_info& type;
    float drawn;
  } cases[] = {
      {0, typeid(Player00), 128}, {1, typeid(Player01), 136}, {2, typeid(Player02), 128},
      {3, typeid(Player03), 128}, {4, typeid(Player04), 128}, {5, typeid(Player05), 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    GameData::getInstance()->setPlayer(Util::PLAYER(c.character));
    ASSERT_NE(openStage(), nullptr);
    BasePlayer* main = stage->getPlayer();
    // Dereferencing the base pointer makes typeid give the class of the actual object, not
    // BasePlayer.
    EXPECT_EQ(typeid(*main), c.type);
    EXPECT_EQ(main->getContentSize(), eng::Size(c.drawn, c.drawn));
    EXPECT_EQ(main->getHitRect(), eng::Rect(312.5f, 332.5f, 15, 15));
    EXPECT_EQ(main->getDropItemHitRect(),
              eng::Rect(320 - c.drawn / 2, 340 - c.drawn / 2, c.drawn, c.drawn));
    EXPECT_EQ(main->getHP(), GameData::getInstance()->getHP());
    EXPECT_GT(main->getHP(), 0);
  }
}

TEST_F(Characters, AHitPlaysItsSoundFlashesRedAndFeedsTheGauge) {
  ASSERT_NE(openStage(), nullptr);
  BasePlayer* main = stage->getPlayer();
  const int full = main->getHP();
  // Drops what was recorded while the stage opened, since the effects are compared below as an
  // exact list.
  audio->clearCalls();
  EXPECT_TRUE(main->addDamage(40));
  EXPECT_EQ(main->getHP(), full - 40);
  EXPECT_FLOAT_EQ(stage->getHPBar()->getPercentage(), (full - 40) * 100.0f / full);
  EXPECT_EQ(audio->getEffectsPlayed(), std::vector<std::string>{"hit.mp3"});

  // The red shows on the frame after the hit and must be gone again 0.15 seconds later.
  stepFrames(1);
  EXPECT_EQ(main->getBodySprite()->getColor(), eng::Color3B(255, 0, 0));
  stepSeconds(0.15f);
  EXPECT_EQ(main->getBodySprite()->getColor(), eng::Color3B(255, 255, 255));

  // Twice the full HP is more than what is left, so this shows that HP stops at 0 instead of going
  // negative, and that reaching 0 ends the game and stops the music.
  EXPECT_TRUE(main->addDamage(full * 2));
  EXPECT_EQ(main->getHP(), 0);
  EXPECT_EQ(stage->getGameState(), StageScene::DEAD);
  EXPECT_FALSE(audio->getCalls("stopBackgroundMusic").empty());
}

// The set-up asks for the boss track; the built layout opens with the stage's own, which the
// same set-up asks for next.
TEST_F(Characters, StageOpensWithItsTrack) {
  ASSERT_NE(openStage(), nullptr);
  const std::vector<eng::AudioCall> music = audio->getCalls("playBackgroundMusic");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0].file, "m730_boss.mp3");
  EXPECT_EQ(music[1].file, "m720_stage0.mp3");
}

// The walk cycle shows cell 0 on ticks 0 to 2 and cell 1 on ticks 3 to 5 (modulo 6); the
// character acts on every second frame.
TEST_F(Characters, WalkCycleAlternatesTwoCellsEveryThreeTicks) {
  ASSERT_NE(openStage(), nullptr);
  eng::Sprite* body = stage->getPlayer()->getBodySprite();
  const int expected[] = {0, 0, 1, 1, 1, 0, 0, 0, 1};  // ticks 1 to 9
  for (int tick = 1; tick <= 9; ++tick) {
    // Two frames make one tick. Each cell is 32 wide on the texture, so cell 1 starts at x 32.
    stepFrames(2);
    EXPECT_EQ(stage->getPlayer()->getTick(), tick);
    EXPECT_FLOAT_EQ(body->getTextureRect().origin.x, expected[tick - 1] * 32.0f) << tick;
  }
}

// The character must still stand at its starting place after being steered while the stage is
// stopped.
TEST_F(Characters, SteeringIsIgnoredDuringASkillStop) {
  ASSERT_NE(openStage(), nullptr);
  stage->skillStop(true);
  stage->getPlayer()->updatePosition(eng::Vec2(50, 50));
  EXPECT_EQ(stage->getPlayer()->getPosition(), eng::Vec2(320, 340));
}

// Character 0's first shot (7001) fires one bullet every 10 ticks, only while a finger steers.
TEST_F(Characters, ShotsFireFromTheEquippedSlotsWhileTouched) {
  // The third slot holds the skill and adds no bullet. The same shot in both of the first two
  // slots fires from each, giving 2. Value 8 is a shot of character 1, so character 0 fires
  // nothing with it.
  struct Case {
    std::vector<Util::BULLET_TYPE> slots;
    bool touched;
    size_t bullets;
  } cases[] = {
      {{Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)}, true, 1},
      {{Util::BULLET_TYPE(0), Util::BULLET_TYPE(0), Util::BULLET_TYPE(7)}, true, 2},
      {{Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)}, false, 0},
      {{Util::BULLET_TYPE(8), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets);
    GameData::getInstance()->setBullets(c.slots, Util::PLAYER_NAR);
    ASSERT_NE(openStage(), nullptr);
    stage->getPlayer()->setTouching(c.touched);
    // Ten ticks are 20 frames: after 19 there must be no bullet yet, and the 20th brings the first
    // volley.
    stepFrames(19);
    EXPECT_TRUE(stage->getMineBullets().empty());
    stepFrames(1);
    EXPECT_EQ(stage->getMineBullets().size(), c.bullets);
  }
}

// A request is only noted by skillRequest; the character takes it up on its own tick, which spends
// the points. The skill state then reads 2, and 3 once the banner has run out and play goes on.
TEST_F(Characters, AcceptedSkillStopsTheStageThenReleasesIt) {
  ASSERT_NE(openStage(), nullptr);
  BasePlayer* main = stage->getPlayer();
  stage->addSkillPoint(10000);
  main->skillRequest();
  stepFrames(2);  // accepted at the end of the next tick
  EXPECT_EQ(main->getSkillState(), 2);
  EXPECT_EQ(stage->getSkillPoint(), 0);
  stepFrames(2);  // its first step shows the banner and stops the stage
  EXPECT_EQ(stage->getGameState(), StageScene::SKILL_STOP);
  EXPECT_GT(stage->getSkillWindow()->getFramesLeft(), 0);
  // Long enough for the banner to run out, which is what lets the stage go on.
  stepFrames(40);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
  EXPECT_EQ(main->getSkillState(), 3);
}

// With the third slot empty the request is still accepted and the points are still spent, but the
// state falls back to 0 and the stage is not left stopped.
TEST_F(Characters, AcceptedRequestWithoutASkillInItsSlotEndsAtOnce) {
  GameData::getInstance()->setBullets(
      {Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE_NONE}, Util::PLAYER_NAR);
  ASSERT_NE(openStage(), nullptr);
  BasePlayer* main = stage->getPlayer();
  stage->addSkillPoint(10000);
  main->skillRequest();
  stepFrames(2);
  EXPECT_EQ(stage->getSkillPoint(), 0);
  stepFrames(2);
  EXPECT_EQ(main->getSkillState(), 0);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
}

// Weapon values run through the characters in turn, and each belongs to one character as a shot, a
// skill or neither, as 28 does. Value 48 lies past the last weapon and gives code 0.
TEST(WeaponTable, AttackValuesNameTheirCodes) {
  struct Case {
    int value;
    int code;
    int character;
    bool shot;
    bool skill;
  } cases[] = {
      {0, 7001, 0, true, false},  {4, 7005, 0, true, false},  {7, 7008, 0, false, true},
      {8, 7011, 1, true, false},  {15, 7018, 1, false, true}, {16, 7501, 2, true, false},
      {22, 7507, 2, false, true}, {24, 7521, 3, true, false}, {28, 7525, 3, false, false},
      {29, 7526, 3, false, true}, {32, 7031, 4, true, false}, {37, 7036, 4, false, true},
      {40, 7051, 5, true, false}, {47, 7058, 5, false, true}, {48, 0, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PlayerBullet::attackCode(c.value), c.code);
    EXPECT_EQ(PlayerBullet::isShotOf(c.character, c.value), c.shot);
    EXPECT_EQ(PlayerBullet::isSkillOf(c.character, c.value), c.skill);
  }
  // A value asked about for the wrong character is refused: 0 is character 0's shot, and 13 lies
  // among the values of character 1.
  EXPECT_FALSE(PlayerBullet::isShotOf(1, 0));
  EXPECT_FALSE(PlayerBullet::isSkillOf(0, 13));
}

TEST(StageObjectGeometry, AnglesAndHalfBoxes) {
  eng::RefPtr<Probe> probe(Probe::create());
  const float pi = static_cast<float>(M_PI);
  // The angle points from the second point to the first, with up as positive. Two equal points
  // have no direction and give 0.
  EXPECT_FLOAT_EQ(probe->getRad(0, 10, 0, 0), pi / 2);
  EXPECT_FLOAT_EQ(probe->getRad(0, -10, 0, 0), -pi / 2);
  EXPECT_FLOAT_EQ(probe->getRad(10, 0, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(probe->getRad(-10, 0, 0, 0), pi);
  EXPECT_EQ(probe->getRad(5, 5, 5, 5), 0.0f);

  probe->setContentSize(eng::Size(128, 64));
  probe->setPosition(100, 200);
  // An actor's default hit box is half its size each way, centred on its position: 128 by 64 at
  // (100, 200) gives 64 by 32 from (100 - 32, 200 - 16).
  EXPECT_EQ(probe->getHitRect(), eng::Rect(68, 184, 64, 32));
  probe->setContentSize(eng::Size(0, 0));
  EXPECT_EQ(probe->getHitRect(), eng::Rect(100, 200, 0, 0));
}

}  // namespace
