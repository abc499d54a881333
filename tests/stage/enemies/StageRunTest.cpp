#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/ProgressBar.h"
#include "stage/StageClearLayer.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Boss.h"
#include "stage/enemies/EnemyStage.h"

namespace {

// Whole runs of stage 0 on normal: the real layout, enemies, bosses, bullets and items, with a
// scripted finger that steers the main character (which fires while steered) under the lowest
// enemy. The script's shots alone wear the boss down slower than it can dodge, so the run adds
// a little damage of its own once the fight has begun.
class StageRun : public EnemyStage {
 protected:
  struct Outcome {
    int score = 0;
    int frames = 0;
    int bossFrame = -1;  // the frame the boss's fight began
    int bossPoint = 0;   // the boss's point value when it fell
    bool cleared = false;
    bool operator==(const Outcome&) const = default;
  };

  Outcome play(uint64_t seed, int bossDamage) {
    PlayData::destructInstance();
    GameData* data = GameData::getInstance();
    data->setStage(Util::STAGE_0);
    data->setDifficult(Util::DIFFICULT_NORMAL);
    data->addExp(GameData::EXP_MAX);
    // Both story passages of the stage already seen, so play never waits for a tap.
    data->getAdvShow("s7910.txt");
    data->getAdvShow("s7920.txt");
    eng::Random::getInstance()->seed(seed);
    openStage();

    Outcome out;
    eng::Vec2 finger{320.0f, 500.0f};
    touch(Phase::Began, 1, finger);
    for (int f = 0; f < kFrameLimit && !out.cleared; ++f) {
      finger = finger + steer(f);
      touch(Phase::Moved, 1, finger);
      stepFrames(1);
      out.frames = f + 1;
      Boss* boss = findBoss();
      if (boss && boss->getActive() && stage->getStageState() == StageScene::BOSS_STOP) {
        if (out.bossFrame < 0) out.bossFrame = f;
        out.bossPoint = boss->getPoint();
        boss->addDamage(bossDamage);
      }
      out.cleared = dynamic_cast<StageClearLayer*>(stage->getCurrentModal()) != nullptr;
      if (stage->getGameState() == StageScene::DEAD) break;
    }
    touch(Phase::Ended, 1, finger);
    out.score = stage->getScore();
    return out;
  }

 private:
  static constexpr int kFrameLimit = 20000;

  // A few points a frame towards the lowest enemy's column, weaving up and down low in the window.
  eng::Vec2 steer(int frame) const {
    const eng::Vec2 at = stage->getPlayer()->getPosition();
    float targetX = 320.0f;
    float lowest = 1e9f;
    for (StageObject* enemy : stage->getEnemys()) {
      if (enemy->getPosition().y < lowest) {
        lowest = enemy->getPosition().y;
        targetX = enemy->getPosition().x;
      }
    }
    const float targetY = 380.0f + 40.0f * std::sin(frame / 37.0f);
    return eng::Vec2{std::clamp(targetX - at.x, -6.0f, 6.0f),
                     std::clamp(targetY - at.y, -6.0f, 6.0f)};
  }

  Boss* findBoss() const {
    for (StageObject* enemy : stage->getEnemys()) {
      if (auto* boss = dynamic_cast<Boss*>(enemy)) return boss;
    }
    return nullptr;
  }
};

TEST_F(StageRun, SeededNormalRunReachesTheBossAndTheClearOverlayTheSameWayTwice) {
  const Outcome first = play(7, 4);
  ASSERT_GE(first.bossFrame, 0) << "died after " << first.frames << " frames, before the boss";
  ASSERT_TRUE(first.cleared) << "the boss still stood after " << first.frames << " frames";
  EXPECT_EQ(stage->getStageState(), StageScene::CLEARED);
  EXPECT_TRUE(PlayData::getInstance()->getStageClear());
  EXPECT_EQ(stage->getBossHPBar()->getPercentage(), 0.0f);
  // Enemies shot down on the way, then the boss's own points.
  EXPECT_GT(first.score, first.bossPoint);
  // The clear overlay opens 1.5 s (90 frames) after the boss falls, give or take a frame.
  EXPECT_GT(first.frames, first.bossFrame + 90);

  const Outcome second = play(7, 4);
  EXPECT_EQ(second, first);
}

}  // namespace
