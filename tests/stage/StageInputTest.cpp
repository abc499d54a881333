/*
 * Sends scripted fingers and the back key to an opened stage and checks where each ends up:
 * steering the character, a button on the stage, or the pause window. The set-up opens a stage and
 * runs one frame; the tests then send touches by id and read the result from the stage and its
 * player. Some results show within the touch itself, while a button's release needs frames stepped
 * before it can be checked, so the order of taps and steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuScene.h"
#include "stage/PauseLayer.h"
#include "stage/Probe.h"
#include "stage/StageFixture.h"
#include "stage/actors/BasePlayer.h"

namespace {

class StageInput : public StageFixture {
 protected:
  // The assertion is fatal, and googletest skips the test body after a fatal failure in the
  // set-up, so no test here runs with a null stage.
  void SetUp() override {
    StageFixture::SetUp();
    stage = openStage();
    ASSERT_NE(stage, nullptr);
    stepFrames(1);
  }
  BasePlayer* player() const { return stage->getPlayer(); }
  // A point on the play window away from every button.
  static eng::Vec2 field() { return eng::Vec2(320, 700); }
};

TEST_F(StageInput, TwoSteeringFingersKeepTheCharacterTouchedUntilBothLift) {
  touch(Phase::Began, 1, field());
  touch(Phase::Began, 2, field() + eng::Vec2(50, 0));
  EXPECT_TRUE(player()->getTouching());
  EXPECT_EQ(stage->getSteeringTouches().size(), 2u);

  touch(Phase::Moved, 1, field() + eng::Vec2(10, 5));
  touch(Phase::Moved, 2, field() + eng::Vec2(70, 5));
  // The movements of both fingers add up: finger 1 moves by (10, 5) and finger 2 by (20, 5), from
  // offset 50 to 70, which takes the character from (320, 340) to (350, 350).
  EXPECT_EQ(player()->getPosition(), eng::Vec2(350, 350));

  touch(Phase::Ended, 1, field());
  EXPECT_TRUE(player()->getTouching());
  touch(Phase::Ended, 2, field());
  EXPECT_FALSE(player()->getTouching());
  EXPECT_TRUE(stage->getSteeringTouches().empty());
}

TEST_F(StageInput, CancelClearsEverySteeringFinger) {
  touch(Phase::Began, 1, field());
  touch(Phase::Began, 2, field());
  // Only finger 1 is cancelled, yet finger 2 has to be dropped with it.
  touch(Phase::Cancelled, 1, field());
  EXPECT_FALSE(player()->getTouching());
  EXPECT_TRUE(stage->getSteeringTouches().empty());
}

TEST_F(StageInput, DragIntoEitherCornerIsClampedToThePlayWindow) {
  struct Case {
    eng::Vec2 drag;
    eng::Vec2 expected;
  } cases[] = {
      {eng::Vec2(-2000, -2000), eng::Vec2(64, 304)},
      {eng::Vec2(2000, 2000), eng::Vec2(576, 1072)},
  };
  // The character is not put back between the cases: the second drag starts from (64, 304), where
  // the first one ended, and 2000 still overshoots the far corner.
  for (const Case& c : cases) {
    touch(Phase::Began, 1, field());
    touch(Phase::Moved, 1, field() + c.drag);
    touch(Phase::Ended, 1, field() + c.drag);
    EXPECT_EQ(player()->getPosition(), c.expected);
  }
}

TEST_F(StageInput, PauseFreezesTheStepAndResumeRestoresIt) {
  Probe* bullet = Probe::create();
  stage->addMineBullet(bullet);
  const eng::Vec2 pauseButton = worldCentre(stage->getPauseToggle());
  tap(1, pauseButton);
  stepFrames(1);
  ASSERT_TRUE(stage->getStopFlag());
  EXPECT_EQ(stage->getCurrentModal(), stage->getPauseLayer());
  EXPECT_TRUE(stage->getPauseLayer()->isVisible());

  // Read once the pause holds, because the frame that handled the tap may have stepped the bullet
  // too.
  const int steps = bullet->steps;
  const float y = stage->getMapNode()->getPosition().y;
  touch(Phase::Began, 3, field());
  touch(Phase::Moved, 3, field() + eng::Vec2(40, 0));
  touch(Phase::Ended, 3, field());
  stepFrames(10);
  EXPECT_EQ(bullet->steps, steps);
  EXPECT_FLOAT_EQ(stage->getMapNode()->getPosition().y, y);
  EXPECT_EQ(player()->getPosition(), eng::Vec2(320, 340));

  {
    eng::LogCapture log;
    backKey();
    EXPECT_TRUE(log.contains("pause back"));
  }

  tap(4, stage->getPauseLayer()->getResumePosition());
  // Checked before any frame is stepped: resuming takes effect within the tap.
  EXPECT_FALSE(stage->getStopFlag());
  EXPECT_EQ(stage->getCurrentModal(), nullptr);
  EXPECT_FALSE(stage->getPauseLayer()->isVisible());
  stepFrames(1);
  EXPECT_EQ(bullet->steps, steps + 1);
  EXPECT_LT(stage->getMapNode()->getPosition().y, y);
}

// Leaving from the pause window opens the menu and keeps the run record.
TEST_F(StageInput, TitleButtonLeavesForTheMenuWithoutAResult) {
  PlayData::getInstance()->setSelectedStageNum(2);
  tap(1, worldCentre(stage->getPauseToggle()));
  tap(2, stage->getPauseLayer()->getTitlePosition());
  stepFrames(1);
  MenuScene* menu = runningMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getCurrentLayer(), LAYER_TITLE);
  // The menu is the running scene now, so the pointer to the stage is dropped and only the play
  // data is read.
  stage = nullptr;
  EXPECT_EQ(PlayData::getInstance()->getSelectedStageNum(), 2);
}

TEST_F(StageInput, BackKeyDuringPlayOnlyLogs) {
  eng::LogCapture log;
  backKey();
  EXPECT_TRUE(log.contains("back key"));
  EXPECT_FALSE(stage->getStopFlag());
}

TEST_F(StageInput, SkillButtonStartsTheSkillWithAFullGaugeAndNothingWhenDead) {
  const eng::Vec2 button = stage->getSkillButton()->getPosition();
  stage->addSkillPoint(10000);
  stage->setGameState(StageScene::DEAD);
  tap(1, button);
  stepFrames(2);
  EXPECT_EQ(stage->getSkillPoint(), 10000);
  EXPECT_EQ(player()->getSkillState(), 0);

  stage->setGameState(StageScene::IN_PLAY);
  tap(1, button);
  EXPECT_FALSE(player()->getTouching());
  stepFrames(2);  // the release callback runs at the next frame, the request on the next tick
  EXPECT_EQ(stage->getSkillPoint(), 0);
  EXPECT_EQ(player()->getSkillState(), 2);
}

TEST_F(StageInput, SkillRequestWithoutAFullGaugeLapsesAndKeepsThePoints) {
  // One point short of the 10000 that the skill needs.
  stage->addSkillPoint(9999);
  tap(1, stage->getSkillButton()->getPosition());
  stepFrames(3);
  EXPECT_EQ(player()->getSkillState(), 0);
  EXPECT_EQ(stage->getSkillPoint(), 9999);
}

// A cancelled press must not leave the button following that id: a later touch reusing it
// would otherwise fire the skill when it ends, wherever it went down.
TEST_F(StageInput, CancelledPressCannotBeFinishedByATouchReusingItsId) {
  touch(Phase::Began, 7, stage->getSkillButton()->getPosition());
  touch(Phase::Cancelled, 7, stage->getSkillButton()->getPosition());
  touch(Phase::Began, 7, field());
  EXPECT_TRUE(player()->getTouching());
  touch(Phase::Ended, 7, field());
  // The gauge is filled only now, so that a request wrongly left by the touch would find enough
  // points and show up as a started skill.
  stage->addSkillPoint(10000);
  stepFrames(3);
  EXPECT_EQ(player()->getSkillState(), 0);
  EXPECT_EQ(stage->getSkillPoint(), 10000);
  EXPECT_FALSE(player()->getTouching());
}

}  // namespace
