// Every stage played on its built layout, on easy and on hard, with a finger sweeping the play
// window and a second one on the skill and heart buttons whenever they glow, until the boss has
// come and starts to fight: the layouts bring it in far enough ahead of the map's stop that its
// whole picture is inside the play window and under the HUD when it starts, and stays there
// through the moves of its first cycle that no random draw steers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/GameData.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "stage/StageFixture.h"
#include "stage/actors/Boss.h"
#include "support/WorldBox.h"

namespace {

using hvtest::worldBox;

class BossEntry : public StageFixture {
 protected:
  // A strong main character (level 10, every slot at level 5) with a full friendship, so the
  // heart gauge fills fast enough to call the support character in now and then. The stage is
  // played on draws seeded 3, which reach every boss on both difficulties.
  void prepare(int stageIndex, int difficulty) {
    GameData* data = GameData::getInstance();
    data->setStage(Util::STAGE(stageIndex));
    data->setDifficult(Util::DIFFICULT(difficulty));
    data->setPlayer(Util::PLAYER_NAR);
    data->growPlayer(Util::PLAYER_NAR, 80000);
    data->growSupportHeart(100);
    eng::Random::getInstance()->seed(3);
  }

  // The lowest edge of the HUD that hangs over the play window's top: score, pause button
  // and, once the boss has come, its gauge.
  float hudLine() const {
    float line = worldBox(stage->getScoreNumber()).getMinY();
    line = std::min(line, worldBox(stage->getPauseToggle()).getMinY());
    if (eng::ProgressBar* bar = stage->getBossHPBar()) {
      for (eng::Node* child : stage->getGameLayer()->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (sprite && sprite->getTexture() &&
            sprite->getTexture()->getPath().find("game_boss_gauge_back.png") != std::string::npos)
          line = std::min(line, worldBox(sprite).getMinY());
      }
      line = std::min(line, worldBox(bar).getMinY());
    }
    return line;
  }

  Boss* findBoss() const {
    for (StageObject* enemy : stage->getEnemys()) {
      if (auto* boss = dynamic_cast<Boss*>(enemy)) return boss;
    }
    return nullptr;
  }

  // One frame of the player: a finger down once, then sweeping left and right low in the play
  // window (the character follows its movement).
  void playFrame(int frame) {
    const eng::Rect window = GameData::getInstance()->getWindowSize();
    const float y = window.getMinY() + 60;
    if (frame == 0) touch(Phase::Began, 1, eng::Vec2(window.getMidX(), y));
    if (frame % 2 == 0) {
      touch(Phase::Moved, 1, eng::Vec2(window.getMidX() + 260 * std::sin(frame / 40.0f), y));
    }
    // A player taps a button as soon as its gauge glows.
    if (frame % 10 == 5 && stage->canSkill()) tap(2, worldCentre(stage->getSkillButton()));
    if (frame % 10 == 0 && stage->canHeart()) tap(2, worldCentre(stage->getHeartButton()));
    stepFrames(1);
  }
};

struct Road {
  int stage;
  int difficulty;
};

// How many ticks of each boss's first cycle are watched: Boss00 through its hops and the
// shock wave's rise and slam, Boss01 through all its sideways runs. Boss02 and Boss03 are
// watched until their first random drift or dash, which may carry them as far as their centre
// may go, past the edge by half the picture.
constexpr int kWatchedTicks[] = {250, 120, 50, 30};

TEST_F(BossEntry, EveryBossStartsItsFightWhollyInsideThePlayWindowUnderTheHud) {
  const Road roads[] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 2}};
  for (const Road& road : roads) {
    SCOPED_TRACE("stage " + std::to_string(road.stage) + " difficulty " +
                 std::to_string(road.difficulty));
    prepare(road.stage, road.difficulty);
    ASSERT_NE(openStage(), nullptr);
    const eng::Rect window = GameData::getInstance()->getWindowSize();

    int frame = 0;
    Boss* boss = nullptr;
    for (; frame < 20000 && !boss && stage->getGameState() != StageScene::DEAD; ++frame) {
      playFrame(frame);
      boss = findBoss();
    }
    if (!boss) {
      ADD_FAILURE() << "the boss never came (frame " << frame << ", "
                    << (stage->getGameState() == StageScene::DEAD ? "dead" : "alive") << ")";
      touch(Phase::Ended, 1, eng::Vec2(0, 0));
      HeadlessGame::clearScene();
      continue;
    }
    eng::RefPtr<Boss> held(boss);

    // Through the sink-in and the fight's start, while the character lives and the boss stands.
    int lastTick = 0;
    std::string outside;  // the first frame the boss's picture left its room, if any
    for (int fight = 0; fight < 3000 && lastTick < kWatchedTicks[road.stage]; ++fight, ++frame) {
      if (stage->getGameState() == StageScene::DEAD ||
          stage->getStageState() >= StageScene::BOSS_DEFEATED)
        break;
      playFrame(frame);
      if (!boss->getActive()) continue;
      lastTick = std::max(lastTick, boss->getTick());
      const eng::Rect box = worldBox(boss->getSprite());
      const float line = hudLine();
      const bool inside = box.getMinX() >= window.getMinX() && box.getMaxX() <= window.getMaxX() &&
                          box.getMinY() >= window.getMinY() && box.getMaxY() <= line;
      if (!inside && outside.empty()) {
        outside = "frame " + std::to_string(frame) + " (tick " + std::to_string(boss->getTick()) +
                  "): box x " + std::to_string(box.getMinX()) + " to " +
                  std::to_string(box.getMaxX()) + ", y " + std::to_string(box.getMinY()) + " to " +
                  std::to_string(box.getMaxY()) + ", HUD line " + std::to_string(line);
      }
    }
    EXPECT_TRUE(outside.empty()) << outside;
    EXPECT_GE(lastTick, kWatchedTicks[road.stage])
        << "the fight ended before the boss got that far, at frame " << frame;
    touch(Phase::Ended, 1, eng::Vec2(0, 0));
    HeadlessGame::clearScene();
  }
}

}  // namespace
