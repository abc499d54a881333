/*
 * Drives the selection page with touches and checks what they leave in GameData, in PlayData and
 * on the page's own sprites. Stored state that matters to a test is written before openSelect,
 * because the page takes it over when it opens. The list given to openSelect fixes what an index
 * means: PlayData keeps a position in that list, GameData the stage found there. After a turn the
 * tests wait 0.3 seconds before they read the stage, so that the strip has come to rest.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Sprite.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/SelectFixture.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"

namespace {

using SelectLayerTest = SelectFixture;

TEST_F(SelectLayerTest, AnEmptyStageListOffersStageZeroAlone) {
  // A stage that is not in the strip, so that reading STAGE_0 below shows that opening the page
  // replaced it.
  data()->setStage(Util::STAGE_2);
  SelectLayer* page = openSelect({});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(stripPicture(page), "select_stage_00.png");
  EXPECT_EQ(data()->getStage(), Util::STAGE_0);
  // A turn lands on the same page again and stores the same stage.
  tap(button(page, 5));
  stepSeconds(0.3f);
  EXPECT_EQ(stripPicture(page), "select_stage_00.png");
  EXPECT_EQ(data()->getStage(), Util::STAGE_0);
}

TEST_F(SelectLayerTest, TheArrowsTurnTheStripAndTheStoredStageFollows) {
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1, Util::STAGE_3});
  EXPECT_EQ(stripPicture(page), "select_stage_00.png");
  struct Step {
    size_t arrow;
    Util::STAGE stage;
    const char* picture;
  };
  // The list leaves out STAGE_2, so the steps show that an arrow moves by list position and not by
  // stage number. The right arrow goes from 0 to 1 to 3 and wraps to 0; the left arrow from 0
  // wraps to the last page, 3.
  const Step steps[] = {
      {5, Util::STAGE_1, "select_stage_01.png"},
      {5, Util::STAGE_3, "select_stage_03.png"},
      {5, Util::STAGE_0, "select_stage_00.png"},
      {4, Util::STAGE_3, "select_stage_03.png"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.picture);
    // Drops the sound of the step before, so that the check below proves one flick for each turn.
    clearSounds();
    tap(button(page, step.arrow));
    stepSeconds(0.3f);
    EXPECT_EQ(data()->getStage(), step.stage);
    EXPECT_EQ(stripPicture(page), step.picture);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"page_flick.mp3"});
  }
  // The turn ran after the arrow's touch had ended: its index is stored at the next touch end.
  EXPECT_EQ(PlayData::getInstance()->getSelectedStageNum(), 0);
  // Any touch end will do, even one away from the arrows. The value stored is the position in the
  // list, 2 for STAGE_3, not the stage's number.
  tapAt(eng::Vec2(320, 600));
  EXPECT_EQ(PlayData::getInstance()->getSelectedStageNum(), 2);
}

TEST_F(SelectLayerTest, DraggingTheStripBeyondHalfAPageTurnsIt) {
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_2});
  const eng::Vec2 centre = worldCentre(page->getStrip());
  touch(Phase::Began, 1, centre);
  // Both offsets count from the centre, so the finger ends 400 to the left, not 600. The next page
  // comes to the centre and its index is stored without a further touch, unlike after an arrow's
  // turn.
  touch(Phase::Moved, 1, centre - eng::Vec2(200, 0));
  touch(Phase::Moved, 1, centre - eng::Vec2(400, 0));
  touch(Phase::Ended, 1, centre - eng::Vec2(400, 0));
  stepSeconds(0.3f);
  EXPECT_EQ(data()->getStage(), Util::STAGE_2);
  EXPECT_EQ(PlayData::getInstance()->getSelectedStageNum(), 1);
}

TEST_F(SelectLayerTest, ATouchOnAButtonNeverReachesTheStrip) {
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_2});
  // The arrows lie over the strip: a drag starting on one must not move it.
  const eng::Vec2 arrow = worldCentre(button(page, 4));
  touch(Phase::Began, 1, arrow);
  touch(Phase::Moved, 1, arrow + eng::Vec2(400, 0));
  // The finger also lifts far from the arrow, so the arrow's own turn must not run either. With
  // two pages a turn in either direction would give STAGE_2, so STAGE_0 rules out both.
  touch(Phase::Ended, 1, arrow + eng::Vec2(400, 0));
  stepSeconds(0.3f);
  EXPECT_EQ(data()->getStage(), Util::STAGE_0);
}

TEST_F(SelectLayerTest, TheStripReopensAtTheRunRecordsIndex) {
  struct Case {
    int index;
    Util::STAGE stage;
  };
  // An index outside the strip opens its first page.
  const Case cases[] = {
      {1, Util::STAGE_2}, {0, Util::STAGE_0}, {5, Util::STAGE_0}, {-1, Util::STAGE_0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Has to be set before the page opens, since the strip takes its first page from it.
    PlayData::getInstance()->setSelectedStageNum(c.index);
    openSelect({Util::STAGE_0, Util::STAGE_2});
    EXPECT_EQ(data()->getStage(), c.stage);
  }
}

TEST_F(SelectLayerTest, TheHighScoreAndDifficultyButtonFollowTheStage) {
  // A score belongs to a stage and a difficulty together. STAGE_1 is set to HARD and so shows
  // 5000; STAGE_0 is still at EASY and shows 120.
  data()->setDifficult(Util::DIFFICULT_HARD, Util::STAGE_1);
  data()->setHighScore(Util::STAGE_1, Util::DIFFICULT_HARD, 5000);
  data()->setHighScore(Util::STAGE_0, Util::DIFFICULT_EASY, 120);
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1});
  EXPECT_EQ(page->getHighScore()->getNum(), 120);
  EXPECT_EQ(pictureOf(page->getDifficultButton()), "common_btn_easy.png");
  tap(button(page, 5));
  stepSeconds(0.3f);
  EXPECT_EQ(page->getHighScore()->getNum(), 5000);
  EXPECT_EQ(pictureOf(page->getDifficultButton()), "common_btn_hard.png");
}

TEST_F(SelectLayerTest, WindowsShowTheCharactersAndMoveTheFirstLabelIntoAnEmptySecondSlot) {
  struct Case {
    Util::PLAYER player;
    std::vector<Util::BULLET_TYPE> bullets;
    const char* window;
    const char* label;
    float firstY;
  };
  // With an empty second slot the first label drops from 96 to 85, while the third stays at 35 in
  // all three cases.
  const Case cases[] = {
      {Util::PLAYER_NAR,
       {Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)},
       "select_small_700.png",
       "lbl7001.png",
       85},
      {Util::PLAYER_NAR,
       {Util::BULLET_TYPE(0), Util::BULLET_TYPE(1), Util::BULLET_TYPE(7)},
       "select_small_700.png",
       "lbl7001.png",
       96},
      {Util::PLAYER_MIK,
       {Util::BULLET_TYPE(24), Util::BULLET_TYPE(25), Util::BULLET_TYPE(29)},
       "select_small_752.png",
       "lbl7501.png",
       96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    data()->setPlayer(c.player);
    data()->setBullets(c.bullets, c.player);
    SelectLayer* page = openSelect({});
    EXPECT_EQ(pictureOf(page->getMainWindow()), c.window);
    eng::Sprite* first = page->getAttackLabel(false, 0);
    EXPECT_EQ(pictureOf(first), c.label);
    EXPECT_EQ(first->getPosition(), eng::Vec2(106, c.firstY));
    // The expected height doubles as a flag: 96 stands in just those cases whose second slot holds
    // a bullet.
    EXPECT_EQ(page->getAttackLabel(false, 1)->isVisible(), c.firstY == 96);
    EXPECT_EQ(page->getAttackLabel(false, 2)->getPosition(), eng::Vec2(106, 35));
  }
}

TEST_F(SelectLayerTest, TheStartCardPlaysTheOpeningStoryOnceThenGoesStraightToTheStage) {
  struct Case {
    const char* name;
    Util::STAGE stage;
    Util::ADV_SHOW_TYPE show;
    std::vector<bool> story;  // one per start, in order
    bool storyFlagLeft;       // "s7900.txt_advShow" afterwards
  };
  // On stage 0 with ADV_SHOW_ONCE the first start plays the story and clears the flag, so the
  // second goes to the stage. With ADV_SHOW_ALWAYS the flag is still true after two stories. Stage
  // 1 plays no story and leaves the flag as it was.
  const Case cases[] = {
      {"stage 0, once", Util::STAGE_0, Util::ADV_SHOW_ONCE, {true, false}, false},
      {"stage 0, always", Util::STAGE_0, Util::ADV_SHOW_ALWAYS, {true, true}, true},
      {"stage 1, once", Util::STAGE_1, Util::ADV_SHOW_ONCE, {false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set once for each case and not between its starts, because the second start must find what
    // the first one left.
    eng::SettingsStore::getInstance()->setBool("s7900.txt_advShow", true);
    data()->setAdvShowType(c.show);
    for (bool story : c.story) {
      // A start takes the menu away, so each start needs a new page, with the strip already on the
      // case's stage.
      PlayData::getInstance()->setSelectedStageNum(c.stage == Util::STAGE_0 ? 0 : 1);
      SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1});
      ASSERT_EQ(data()->getStage(), c.stage);
      tap(page->getStartButton());
      EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide_big.mp3"});
      stepFrames(1);
      // The page went with the menu, so its pointer is not used from here on.
      EXPECT_EQ(menu(), nullptr);
      EXPECT_EQ(runningLayer<AdvScene>() != nullptr, story);
      EXPECT_EQ(runningLayer<StageScene>() != nullptr, !story);
    }
    // The default is true and the key was set above, so false can only mean that a start wrote it.
    EXPECT_EQ(eng::SettingsStore::getInstance()->getBool("s7900.txt_advShow", true),
              c.storyFlagLeft);
  }
}

TEST_F(SelectLayerTest, ATouchEndingOffTheStartCardStartsNothing) {
  SelectLayer* page = openSelect({});
  const eng::Vec2 start = worldCentre(page->getStartButton());
  touch(Phase::Began, 1, start);
  touch(Phase::Moved, 1, start + eng::Vec2(0, 300));
  touch(Phase::Ended, 1, start + eng::Vec2(0, 300));
  // Long enough for a start to have replaced the menu and for the card to have turned back, so
  // that both checks below mean something.
  stepSeconds(0.5f);
  EXPECT_NE(menu(), nullptr);
  EXPECT_EQ(page->getStartButton()->getState(), FRONT);
}

}  // namespace
