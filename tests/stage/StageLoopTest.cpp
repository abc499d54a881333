/*
 * Steps an opened stage frame by frame and checks what one frame does: how far the map scrolls,
 * which actors are stepped, which gauge points are added and which layout records are carried out.
 * Counting probes stand in for enemies, bullets and items, so a test can tell exactly how often
 * the stage stepped each of them. Pictures, layout files and stored settings are written before
 * the stage is opened, because the set-up already reads from them.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/GameData.h"
#include "stage/Probe.h"
#include "stage/StageClearLayer.h"
#include "stage/StageFixture.h"
#include "stage/actors/BasePlayer.h"
#include "stage/effects/SkillWindow.h"

namespace {

class StageLoop : public StageFixture {
 protected:
  float mapY() const { return stage->getMapNode()->getPosition().y; }
  // The y the map moved by in one frame.
  float scrollOfOneFrame() {
    // Scrolling lowers the map's y, so the old value minus the new one gives a positive distance.
    const float before = mapY();
    stepFrames(1);
    return before - mapY();
  }
};

TEST_F(StageLoop, MapScrollsFastWhenEmptySlowWithEnemiesOrItemsAndNotInBossStop) {
  writePicture("stage0.png", 160, 1000);
  ASSERT_NE(openStage(), nullptr);
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 3.0f);

  stage->addEnemy(Probe::create());
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 1.0f);
  // Emptying the list is enough to bring the fast scroll back in the very next frame.
  stage->setEnemys({});
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 3.0f);

  stage->addDropItem(Probe::create());
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 1.0f);
  stage->setDropItem({});

  stage->setStageState(StageScene::BOSS_STOP);
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 0.0f);
  stage->setStageState(StageScene::BOSS_DEFEATED);
  EXPECT_FLOAT_EQ(scrollOfOneFrame(), 0.0f);
}

TEST_F(StageLoop, MapStopsAtItsTop) {
  writePicture("stage0.png", 640, 900);  // map top 4: two frames of scroll
  ASSERT_NE(openStage(), nullptr);
  stepFrames(5);
  // Each frame scrolls by 3: after the first the map is at 3, still short of 4, so a second step
  // takes it to 6. It is not pulled back to 4, and the other three frames add nothing.
  EXPECT_FLOAT_EQ(mapY(), -6.0f);
}

TEST_F(StageLoop, HeartRefillFollowsTheSupportPercent) {
  struct Case {
    int percent;
    // A tenth of the percent with the fraction dropped, so 55 gives 5 and 9 gives 0; a full 100
    // gives 20 instead of 10.
    int perFrame;
  } cases[] = {{100, 20}, {55, 5}, {9, 0}, {99, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    eng::SettingsStore::getInstance()->setInt("nar_sup_eri", c.percent);
    ASSERT_NE(openStage(), nullptr);
    stepFrames(3);
    EXPECT_EQ(stage->getHeartPoint(), 3 * c.perFrame);
  }
}

TEST_F(StageLoop, EnemyBulletFiredInAFrameIsFirstSteppedInTheNext) {
  ASSERT_NE(openStage(), nullptr);
  Probe* bullet = Probe::create();
  Probe* shooter = Probe::create();
  shooter->onStep = [this, bullet](Probe& self) {
    // The probe has counted the step by the time its callback runs, so 1 means its first step and
    // the bullet is added just once.
    if (self.steps == 1) stage->addEnemyBullet(bullet);
  };
  stage->addEnemy(shooter);

  stepFrames(1);
  EXPECT_EQ(bullet->steps, 0);
  EXPECT_EQ(stage->getEnemyBullets().size(), 1u);
  EXPECT_TRUE(stage->getPendingEnemyBullets().empty());
  EXPECT_EQ(bullet->getParent(), stage->getGameLayer());
  stepFrames(1);
  EXPECT_EQ(bullet->steps, 1);
}

TEST_F(StageLoop, FinishedActorsLeaveTheirListAndTheGraph) {
  ASSERT_NE(openStage(), nullptr);
  Probe* shortLived = Probe::create(2);
  Probe* longLived = Probe::create();
  stage->addMineBullet(shortLived);
  stage->addMineBullet(longLived);
  // The stage lets go of a finished actor; this reference keeps the probe alive so that its parent
  // can still be read.
  eng::RefPtr<Probe> keep(shortLived);
  stepFrames(2);
  EXPECT_EQ(stage->getMineBullets().size(), 1u);
  EXPECT_EQ(shortLived->getParent(), nullptr);
  EXPECT_EQ(longLived->steps, 2);
}

TEST_F(StageLoop, FirstClearedFrameStillStepsThePlayersSideThenStops) {
  ASSERT_NE(openStage(), nullptr);
  Probe* enemy = Probe::create();
  Probe* enemyBullet = Probe::create();
  Probe* mineBullet = Probe::create();
  Probe* item = Probe::create();
  stage->addEnemy(enemy);
  stage->addMineBullet(mineBullet);
  stage->addDropItem(item);
  // Set straight into the list, since a bullet added the usual way would wait for the next frame
  // and show no step in this one.
  stage->setEnemyBullets({enemyBullet});
  stage->showDialog("test", 50);
  const int playerFrames = stage->getPlayer()->getFrameCount();

  stage->setStageState(StageScene::CLEARED);
  stepFrames(1);
  EXPECT_NE(dynamic_cast<StageClearLayer*>(stage->getCurrentModal()), nullptr);
  EXPECT_TRUE(stage->getStopFlag());
  EXPECT_TRUE(PlayData::getInstance()->getStageClear());
  EXPECT_EQ(stage->getPlayer()->getFrameCount(), playerFrames + 1);
  // Enemies are the one group left out of this last frame; the bullets of both sides, the item,
  // the player and the dialog's countdown from 50 to 49 each get one step.
  EXPECT_EQ(enemy->steps, 0);
  EXPECT_EQ(enemyBullet->steps, 1);
  EXPECT_EQ(mineBullet->steps, 1);
  EXPECT_EQ(item->steps, 1);
  EXPECT_EQ(stage->getSkillWindow()->getFramesLeft(), 49);

  stepFrames(3);
  EXPECT_EQ(stage->getPlayer()->getFrameCount(), playerFrames + 1);
  EXPECT_EQ(mineBullet->steps, 1);
  int overlays = 0;
  for (eng::Node* child : stage->getChildren()) {
    if (dynamic_cast<StageClearLayer*>(child)) ++overlays;
  }
  // The state is still cleared during the later frames, which must not open a second overlay.
  EXPECT_EQ(overlays, 1);
}

TEST_F(StageLoop, SkillStopStepsOnlyTheMainCharacter) {
  ASSERT_NE(openStage(), nullptr);
  Probe* bullet = Probe::create();
  stage->addMineBullet(bullet);
  const float y = mapY();
  stage->skillStop(true);
  stepFrames(4);
  EXPECT_EQ(bullet->steps, 0);
  EXPECT_FLOAT_EQ(mapY(), y);
  EXPECT_EQ(stage->getPlayer()->getFrameCount(), 4);
  stage->skillStop(false);
  stepFrames(1);
  EXPECT_EQ(bullet->steps, 1);
}

TEST_F(StageLoop, LayoutRecordsComeDueOnePerFrame) {
  writePicture("stage0.png", 160, 1000);
  // Rows below 1000 - 896 / 4 = 776 are due at once: three records, three frames.
  writeResource("ms7020.txt", "900,bossstop,\n950,fin,\n990,enemy0,80\n");
  ASSERT_NE(openStage(), nullptr);
  // Records are taken from the end of the file: 990 in the first frame, 950 in the second, which
  // leaves the boss stop at 900 for the third.
  stepFrames(2);
  EXPECT_EQ(stage->getStageState(), StageScene::SCROLL);
  EXPECT_EQ(stage->getObjectLoader()->getRecords().size(), 1u);
  stepFrames(1);
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_STOP);
}

// An opening music record replaces the set-up's track within the set-up itself; the records
// behind it still come out one per frame.
TEST_F(StageLoop, OpeningMusicRecordIsTakenBySetUp) {
  writePicture("stage0.png", 160, 1000);
  writeResource("ms7020.txt", "900,bossstop,\n950,fin,\n990,bgm,m1.mp3\n");
  eng::NullAudio* audio = HeadlessGame::installNullAudio();
  ASSERT_NE(openStage(), nullptr);
  std::vector<std::string> music;
  for (const eng::AudioCall& call : audio->getCalls("playBackgroundMusic")) {
    music.push_back(call.file);
    EXPECT_TRUE(call.loop);
  }
  // Both requests are made in order: the set-up's own track first, then the one from the record.
  EXPECT_EQ(music, (std::vector<std::string>{"m730_boss.mp3", "m1.mp3"}));
  EXPECT_EQ(stage->getObjectLoader()->getRecords().size(), 2u);
  stepFrames(1);
  EXPECT_EQ(stage->getStageState(), StageScene::SCROLL);
  stepFrames(1);
  EXPECT_EQ(stage->getStageState(), StageScene::BOSS_STOP);

  // Not due before the map moves: left to the frames, like any other record.
  writeResource("ms7020.txt", "700,bgm,m2.mp3\n");
  audio->clearCalls();
  ASSERT_NE(openStage(), nullptr);
  EXPECT_EQ(audio->getCalls("playBackgroundMusic").size(), 1u);
  EXPECT_EQ(stage->getObjectLoader()->getRecords().size(), 1u);
}

TEST_F(StageLoop, StoryRecordAlreadySeenDoesNothing) {
  writePicture("stage0.png", 160, 1000);
  writeResource("ms7020.txt", "990,adv,s7901.txt\r\n");
  eng::SettingsStore::getInstance()->setBool("s7901.txt_advShow", false);
  ASSERT_NE(openStage(), nullptr);
  stepFrames(1);
  EXPECT_EQ(stage->getAdvLayer(), nullptr);
  EXPECT_FALSE(stage->getStopFlag());
  // A full 3 of scroll shows that the skipped story did not hold up the frame.
  EXPECT_FLOAT_EQ(mapY(), -3.0f);
}

// The parameter of a line ending in a carriage return holds a NUL; the story's stored key must
// still be the script name followed by "_advShow".
TEST_F(StageLoop, StoryRecordMarksItsScriptAsShownUnderItsOwnKey) {
  writePicture("stage0.png", 160, 1000);
  writeResource("ms7020.txt", "990,adv,s7901.txt\r\n");
  ASSERT_NE(openStage(), nullptr);
  stepFrames(1);
  eng::SettingsStore* store = eng::SettingsStore::getInstance();
  EXPECT_TRUE(store->hasKey("s7901.txt_advShow"));
  // The fallback is true, so false can only come from the stored value.
  EXPECT_FALSE(store->getBool("s7901.txt_advShow", true));
  // A key cut off at the NUL would have been stored under the bare script name.
  EXPECT_FALSE(store->hasKey("s7901.txt"));
}

}  // namespace
