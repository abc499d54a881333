/*
 * Opens whole stages through the fixture and checks what each one set up from the stored choices.
 * A test puts its choices into GameData or the settings store first and then calls openStage,
 * because the stage is built from what is stored at that moment. Afterwards the test reads the
 * results back from the stage and from GameData.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ProgressBar.h"
#include "foundation/GameData.h"
#include "stage/StageFixture.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Player03.h"
#include "stage/effects/FullAnimation.h"

namespace {

class StageSetup : public StageFixture {};

TEST_F(StageSetup, MapCharactersAndGaugesFromTheStoredChoices) {
  // The picture is 160 wide and 1000 high. At the expected scale of 4.0 it is drawn 4000 high, and
  // the map top of 3104 lies 896 below that. The stored picture height stays unscaled at 1000.
  writePicture("stage0.png", 160, 1000);
  // Read before the stage opens, so the check is on the one play added and not on a fixed total.
  const int playsBefore = GameData::getInstance()->getTotalPlay();
  ASSERT_NE(openStage(), nullptr);

  GameData* data = GameData::getInstance();
  EXPECT_FLOAT_EQ(data->getMapScale(), 4.0f);
  EXPECT_FLOAT_EQ(data->getMapSpHeight(), 1000.0f);
  EXPECT_FLOAT_EQ(data->getMapTop(), 3104.0f);
  EXPECT_EQ(stage->getPlayer()->getPosition(), eng::Vec2(320, 340));
  EXPECT_EQ(stage->getSupPlayer()->getPosition(), eng::Vec2(640, 240));
  EXPECT_FALSE(stage->getSupPlayer()->isVisible());

  EXPECT_EQ(stage->getPlayer()->getHP(), data->getHP());
  EXPECT_FLOAT_EQ(stage->getHPBar()->getPercentage(), 100.0f);
  EXPECT_FLOAT_EQ(stage->getSkillBar()->getPercentage(), 0.0f);
  EXPECT_FLOAT_EQ(stage->getHeartBar()->getPercentage(), 0.0f);
  EXPECT_FALSE(stage->getSkillGlow()->isRunning());
  EXPECT_FALSE(stage->getHeartGlow()->isRunning());
  EXPECT_EQ(stage->getStageState(), StageScene::SCROLL);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
  EXPECT_EQ(data->getTotalPlay(), playsBefore + 1);
}

TEST_F(StageSetup, MainCharacterThreeWithThePassiveAttackUsesItsPoweredStrip) {
  GameData* data = GameData::getInstance();
  data->setPlayer(Util::PLAYER_MIK);
  data->setBullets({Util::BULLET_TYPE(24), Util::BULLET_TYPE(28), Util::BULLET_TYPE(29)});
  ASSERT_NE(openStage(), nullptr);
  auto* mik = dynamic_cast<Player03*>(stage->getPlayer());
  ASSERT_NE(mik, nullptr);
  EXPECT_TRUE(mik->getPowerUp());
  EXPECT_EQ(mik->getContentSize(), eng::Size(128, 128));
}

// A damaged save must still open a playable stage with the keys' defaults.
TEST_F(StageSetup, StoredChoicesOutOfRangeFallBackToTheDefaults) {
  eng::SettingsStore* store = eng::SettingsStore::getInstance();
  // Written straight to the store under the raw keys, so the bad values are met when the stage
  // reads them.
  store->setInt("player", 9);
  store->setInt("stage", -2);
  store->setInt("nar_sup_equip", 17);
  ASSERT_NE(openStage(), nullptr);
  ASSERT_NE(stage->getPlayer(), nullptr);
  ASSERT_NE(stage->getSupPlayer(), nullptr);
  GameData* data = GameData::getInstance();
  EXPECT_EQ(data->getPlayer(), Util::PLAYER_NAR);
  EXPECT_EQ(data->getStage(), Util::STAGE_0);
  EXPECT_EQ(data->getSupport(), Util::PLAYER_ERI);
  EXPECT_GT(stage->getPlayer()->getHP(), 0);
  EXPECT_GT(data->getMapScale(), 0.0f);
}

// Without a usable map picture the stage plays on a map the size of the play window.
TEST_F(StageSetup, MissingMapPictureGivesAWindowSizedMap) {
  writePicture("stage0.png", 1, 1);
  std::filesystem::remove(root / "files" / "stage0.png");
  writeResource("stage0.png", "not a picture");
  // Has to exist before openStage, as the message is logged while the stage is being set up.
  eng::LogCapture log;
  ASSERT_NE(openStage(), nullptr);
  GameData* data = GameData::getInstance();
  EXPECT_TRUE(std::isfinite(data->getMapScale()));
  EXPECT_FLOAT_EQ(data->getMapScale(), 1.0f);
  EXPECT_FLOAT_EQ(data->getMapTop(), 0.0f);
  EXPECT_TRUE(log.contains("map picture"));
  // A map no taller than the window has nothing left to scroll, so the node must stay where it is
  // for all five frames.
  const float y = stage->getMapNode()->getPosition().y;
  stepFrames(5);
  EXPECT_FLOAT_EQ(stage->getMapNode()->getPosition().y, y);
}

}  // namespace
