/*
 * Drives the weapon table one skill tick at a time on a test stage and checks when a skill fires,
 * how long it stops the stage, and which power, picture, banner and body cell it gives. run()
 * plays a skill from tick 0 to its end and notes what each tick left behind, and the tests compare
 * those notes with tables. Tests that need a single moment set state and tick by hand and call the
 * table once. State 2 is a running skill, 3 the later part of a long one and 0 the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Label.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/BulletM02A.h"
#include "stage/actors/BulletM06A.h"
#include "stage/bullets/BulletStage.h"
#include "stage/effects/SkillWindow.h"
#include "support/ScreenProbe.h"

using hvtest::TestShooter;

namespace {

// One skill tick as the run of a skill saw it.
struct SkillTick {
  int s;
  size_t shots;
  // Read after exeATK, so the tick that ends the skill is the one recorded with 0.
  int stateAfter;
  StageScene::GAME_STATE gameState;
};

class SkillPatternTest : public BulletStage {
 protected:
  void SetUp() override {
    BulletStage::SetUp();
    buildStage();
    shooter = addShooter();
  }

  // Runs a skill from skill tick 0 until it ends (or the cap), as a character's dispatch does.
  std::vector<SkillTick> run(int code, int level, bool support = false, int cap = 400) {
    shooter->setSupportFlag(support);
    shooter->setSkill(2, 0);
    std::vector<SkillTick> ticks;
    for (int s = 0; s < cap; ++s) {
      shooter->exeATK(code, level, true);
      // takeShots() empties the stage's list, so the count belongs to this tick alone.
      const size_t shots = takeShots().size();
      ticks.push_back(SkillTick{s, shots, shooter->getSkillState(), stage->getGameState()});
      shooter->nextSkillTick();
      // The tick is recorded before this check, so a skill that ends on tick 20 gives 21 entries.
      // A skill that never ends gives cap entries instead of hanging the test.
      if (shooter->getSkillState() == 0) break;
    }
    return ticks;
  }

  // Counts the ticks that fired, not the bullets: eight bullets in one tick are one volley.
  static int volleys(const std::vector<SkillTick>& ticks) {
    int n = 0;
    for (const SkillTick& t : ticks) n += t.shots > 0 ? 1 : 0;
    return n;
  }

  TestShooter* shooter = nullptr;
};

using SkillRequest = BulletStage;

}  // namespace

TEST_F(SkillPatternTest, HurricaneVolleysByLevel) {
  // Over ticks 0 to 200, one volley every 5 ticks makes 41 (0, 5, ... 200) and one every 3 ticks
  // makes 67 (0, 3, ... 198), so the higher level shows as a shorter interval.
  for (const auto& [level, expected] : {std::pair{1, 41}, std::pair{5, 67}}) {
    const std::vector<SkillTick> ticks = run(7008, level);
    ASSERT_EQ(ticks.size(), 201u) << level;
    EXPECT_EQ(volleys(ticks), expected) << level;
    for (const SkillTick& t : ticks) {
      if (t.shots > 0) {
        EXPECT_EQ(t.shots, 8u) << "s " << t.s;
      }
    }
  }
}

// Each row gives the tick at which the stage is released and the tick at which the skill ends. For
// 7017 the stage runs again from tick 10 while the skill goes on to tick 30; for 7006 both fall on
// tick 20.
TEST_F(SkillPatternTest, ShortAndLongTimetables) {
  struct Case {
    int code;
    int release;
    int end;
    bool longSkill;
  };
  const Case cases[] = {{7006, 20, 20, false}, {7007, 19, 19, false}, {7008, 20, 200, true},
                        {7016, 20, 200, true}, {7017, 10, 30, false}, {7018, 10, 10, false},
                        {7506, 10, 30, false}, {7507, 20, 200, true}, {7508, 20, 200, true},
                        {7526, 10, 30, false}, {7527, 20, 20, false}, {7528, 10, 30, false},
                        {7036, 10, 30, false}, {7058, 20, 200, true}, {7056, 10, 30, false}};
  for (const Case& c : cases) {
    const std::vector<SkillTick> ticks = run(c.code, 1);
    ASSERT_EQ(ticks.size(), static_cast<size_t>(c.end + 1)) << c.code;
    for (const SkillTick& t : ticks) {
      const auto stopped = t.s < c.release ? StageScene::SKILL_STOP : StageScene::IN_PLAY;
      EXPECT_EQ(t.gameState, stopped) << c.code << " s " << t.s;
      int state = 2;
      if (c.longSkill && t.s >= 20) state = 3;
      // Comes after the check for long skills because the end wins: 7008 is in state 3 on ticks 20
      // to 199 and in state 0 on tick 200.
      if (t.s == c.end) state = 0;
      EXPECT_EQ(t.stateAfter, state) << c.code << " s " << t.s;
    }
  }
}

TEST_F(SkillPatternTest, FiringTicksOfTheShortSkills) {
  struct Case {
    int code;
    std::vector<int> firing;
  };
  const Case cases[] = {{7006, {13}}, {7007, {0, 10}}, {7017, {9, 19, 29}}, {7018, {9}},
                        {7506, {10}}, {7526, {10}},    {7527, {13}},        {7528, {13}}};
  for (const Case& c : cases) {
    std::vector<int> firing;
    for (const SkillTick& t : run(c.code, 3)) {
      if (t.shots > 0) firing.push_back(t.s);
    }
    // The whole list is compared, so an extra firing tick fails as surely as a missing one.
    EXPECT_EQ(firing, c.firing) << c.code;
  }
}

// The same three codes do stop the stage up to their release tick when the support flag is off, as
// the timetable test shows.
TEST_F(SkillPatternTest, SupportSkillNeverStopsTheStage) {
  for (int code : {7008, 7017, 7018}) {
    for (const SkillTick& t : run(code, 1, true)) {
      EXPECT_EQ(t.gameState, StageScene::IN_PLAY) << code << " s " << t.s;
    }
  }
}

TEST_F(SkillPatternTest, EraserBeamIsTypedAndSized) {
  // Tick 9 is where 7018 fires, so one direct call is enough to get the beam.
  shooter->setSkill(2, 9);
  shooter->exeATK7018(5);
  const auto shots = takeShots();
  ASSERT_EQ(shots.size(), 1u);
  auto* beam = dynamic_cast<BulletM02A*>(shots[0].get());
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->getBulletType(), Bullet::ERASER);
  EXPECT_EQ(beam->getLife(), 300);
}

TEST_F(SkillPatternTest, PowersAndPowerUp) {
  struct Case {
    int code;
    int s;
    int level;
    bool powerUp;
    int power;
  };
  // Level 5 adds a fifth (400 to 480) and the power-up a tenth (400 to 440); together they give
  // 528 for 7527. The small powers show whole-number results, such as 12 and 13 for 7528 at levels
  // 4 and 5.
  const Case cases[] = {{7006, 13, 0, false, 400}, {7006, 13, 5, false, 480},
                        {7527, 13, 1, true, 440},  {7527, 13, 5, true, 528},
                        {7527, 13, 1, false, 400}, {7526, 10, 1, true, 1000},
                        {7528, 13, 4, true, 12},   {7528, 13, 5, true, 13},
                        {7016, 0, 4, false, 37},   {7507, 0, 4, true, 17}};
  for (const Case& c : cases) {
    // Set for every row, since the shooter is shared and the flag would otherwise carry over from
    // the row before.
    shooter->setPowerUp(c.powerUp);
    shooter->setSkill(2, c.s);
    shooter->exeATK(c.code, c.level, false);
    const auto shots = takeShots();
    ASSERT_FALSE(shots.empty()) << c.code;
    EXPECT_EQ(shots[0]->getPower(), c.power) << c.code << " level " << c.level;
  }
}

TEST_F(SkillPatternTest, CodesWithoutAPatternEndTheSkillAtOnce) {
  for (int code : {7037, 7038, 7057}) {
    const std::vector<SkillTick> ticks = run(code, 1);
    // One entry means that the very first call left the state at 0 and run() stopped there.
    ASSERT_EQ(ticks.size(), 1u) << code;
    EXPECT_EQ(ticks[0].shots, 0u) << code;
    EXPECT_EQ(ticks[0].gameState, StageScene::IN_PLAY) << code;
  }
}

TEST_F(SkillPatternTest, BannerShowsTheSkillName) {
  struct Case {
    int code;
    const char* name;
    int frames;
  };
  const Case cases[] = {
      {7006, "ラピットスラスト", 40},     {7007, "スラーラツイネ", 40},
      {7008, "サウザンドハリケーン", 40}, {7016, "オムネクスズライト", 40},
      {7017, "エンディングスパーク", 40}, {7018, "レッドリボン", 100},
      {7506, "サティスフィヴァイン", 40}, {7507, "ディープブルーノイズ", 40},
      {7508, "アブソリュートゼロ", 40},   {7526, "ディズバーン", 40},
      {7527, "ラピットスラスト", 40},     {7528, "バージオンゴッド", 40},
      {7036, "ディズバーン", 40},         {7058, "サウザンドハリケーン", 40},
  };
  SkillWindow* banner = stage->getSkillWindow();
  ASSERT_NE(banner, nullptr);
  for (const Case& c : cases) {
    shooter->setSkill(2, 0);
    shooter->exeATK(c.code, 1, false);
    EXPECT_EQ(banner->getLabel()->getString(), c.name) << c.code;
    EXPECT_EQ(banner->getFramesLeft(), c.frames) << c.code;
    // The first tick of a skill stops the stage, so the stop is lifted before the next row. The
    // bullets go too, as 7007 already fires on tick 0.
    stage->skillStop(false);
    takeShots();
  }
}

TEST_F(SkillPatternTest, SkillBulletPictures) {
  struct Case {
    int code;
    int s;
    const char* picture;
  };
  // A code and its picture need not match: 7007 fires 7006.png on tick 0 and 7007.png on tick 10,
  // and 7526 uses 7036.png.
  const Case cases[] = {{7006, 13, "7006.png"}, {7007, 0, "7006.png"},  {7007, 10, "7007.png"},
                        {7008, 5, "7008.png"},  {7016, 3, "7016.png"},  {7017, 9, "7017.png"},
                        {7018, 9, "7018.png"},  {7506, 10, "7506.png"}, {7507, 4, "7507.png"},
                        {7526, 10, "7036.png"}, {7527, 13, "7527.png"}};
  for (const Case& c : cases) {
    shooter->setSkill(2, c.s);
    shooter->exeATK(c.code, 1, false);
    const auto shots = takeShots();
    ASSERT_FALSE(shots.empty()) << c.code;
    for (const auto& b : shots) EXPECT_EQ(probe::pictureName(b->getSprite()), c.picture) << c.code;
  }
  shooter->setSkill(2, 13);
  shooter->exeATK7528(1);
  const auto shots = takeShots();
  ASSERT_EQ(shots.size(), 1u);
  // This bullet is checked apart from the table because its picture sits on its column sprites,
  // not on the sprite the loop above reads.
  auto* column = dynamic_cast<BulletM06A*>(shots[0].get());
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(probe::pictureName(column->getColumns().at(0)), "7528a.png");
  EXPECT_FLOAT_EQ(column->getPosition().y, window().getMidY());
}

TEST_F(SkillPatternTest, SkillCellsReplaceTheWalkCell) {
  shooter->giveBody("d700.png", 32);
  const auto cellAt = [&](int code, int s, bool showCells) {
    // Back to cell 0 first, so that a cell left by the previous call cannot pass for the result of
    // this one.
    shooter->changeSprite(0);
    shooter->setSkill(2, s);
    shooter->exeATK(code, 1, showCells);
    takeShots();
    // Cells lie side by side, 32 wide, so a texture rectangle starting at x = 64 is cell 2.
    return static_cast<int>(shooter->getBodySprite()->getTextureRect().origin.x) / 32;
  };
  EXPECT_EQ(cellAt(7006, 10, false), 0);
  EXPECT_EQ(cellAt(7006, 12, false), 2);
  EXPECT_EQ(cellAt(7006, 19, false), 3);
  EXPECT_EQ(cellAt(7006, 20, false), 0);
  EXPECT_EQ(cellAt(7007, 1, false), 2);
  EXPECT_EQ(cellAt(7007, 11, false), 4);
  EXPECT_EQ(cellAt(7007, 18, false), 5);
  EXPECT_EQ(cellAt(7527, 20, false), 4);
  // Without showCells 7526 leaves the walk cell alone, while 7006 and 7007 above change it even
  // so.
  EXPECT_EQ(cellAt(7526, 12, false), 0);
  EXPECT_EQ(cellAt(7526, 12, true), 2);
  EXPECT_EQ(cellAt(7036, 30, true), 3);
  stage->skillStop(false);
}

TEST_F(SkillRequest, WithoutAFullGaugeLapsesAndKeepsThePoints) {
  buildStage();
  StageScene* scene = stage;
  BasePlayer* player = scene->getPlayer();
  scene->addSkillPoint(9999);
  // The request is accepted as state 1 whatever the gauge holds; the gauge decides only in the
  // exe() calls that follow. With 9999 points the request lapses to state 0 and costs nothing.
  player->skillRequest();
  EXPECT_EQ(player->getSkillState(), 1);
  player->exe();
  player->exe();
  EXPECT_EQ(player->getSkillState(), 0);
  EXPECT_EQ(scene->getSkillPoint(), 9999);

  // The kept 9999 points and this one make 10000, which starts the skill and empties the gauge.
  scene->addSkillPoint(1);
  player->skillRequest();
  player->exe();
  player->exe();
  EXPECT_EQ(player->getSkillState(), 2);
  EXPECT_EQ(scene->getSkillPoint(), 0);
}
