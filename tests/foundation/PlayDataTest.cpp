/*
 * Checks the record of a single run kept by PlayData, and how its score reaches the stored high
 * score. setScore() compares against the row for the stage and difficulty selected in GameData, so
 * the two singletons and the store work together here. The record outlives a test unless it is
 * destroyed, which is why the fixture ends it on both sides of each case.
 */
#include <gtest/gtest.h>

#include "foundation/FreshStore.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"

namespace {

class PlayDataTest : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    GameData::getInstance();
    wipe();
    PlayData::destructInstance();
  }
  void TearDown() override {
    PlayData::destructInstance();
    FreshStore::TearDown();
  }
};

TEST_F(PlayDataTest, ScoreBecomesTheHighScoreOnlyWhenAbove) {
  PlayData* run = PlayData::getInstance();
  // A missing high score reads as 0, and 0 is not above 0, so no row is written.
  run->setScore(0);
  EXPECT_FALSE(run->getUpdateHighScore());
  EXPECT_FALSE(store()->hasKey("stage0_highScore_easy"));

  // Changed after the record was fetched: the row is chosen when setScore() runs, not when the
  // record is created.
  GameData::getInstance()->setStage(Util::STAGE_2);
  GameData::getInstance()->setDifficult(Util::DIFFICULT_HELL);
  store()->setInt("stage2_highScore_hell", 1500);
  // Equalling the stored 1500 is not enough; 1501 below is the first score that replaces it.
  run->setScore(1500);
  EXPECT_FALSE(run->getUpdateHighScore());
  EXPECT_EQ(run->getScore(), 1500);

  run->setScore(1501);
  EXPECT_TRUE(run->getUpdateHighScore());
  EXPECT_EQ(store()->getInt("stage2_highScore_hell", -1), 1501);

  // The flag stays until the record ends, even when a later run scores less.
  run->setScore(10);
  EXPECT_TRUE(run->getUpdateHighScore());
  EXPECT_EQ(run->getScore(), 10);
  EXPECT_EQ(store()->getInt("stage2_highScore_hell", -1), 1501);
}

TEST_F(PlayDataTest, EndingTheRecordStartsAFreshOne) {
  PlayData* run = PlayData::getInstance();
  run->setStageClear(true);
  run->setBossHP(3000);
  run->setSelectedStageNum(2);
  run->setScore(99);
  EXPECT_EQ(PlayData::getInstance(), run);
  EXPECT_EQ(run->getBossHP(), 3000);

  // The old pointer must not be used after this, so the record is fetched again.
  PlayData::destructInstance();
  PlayData* fresh = PlayData::getInstance();
  EXPECT_FALSE(fresh->getStageClear());
  EXPECT_FALSE(fresh->getUpdateHighScore());
  EXPECT_EQ(fresh->getBossHP(), 0);
  EXPECT_EQ(fresh->getSelectedStageNum(), 0);
  EXPECT_EQ(fresh->getScore(), 0);
}

}  // namespace
