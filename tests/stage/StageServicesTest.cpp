/*
 * Calls the stage's own services directly, such as gauges, score, hits, skill stop and effects,
 * and checks the limits they keep and the overlays they lead to. A fatal hit or a cleared stage
 * leads to an overlay, which ignores taps until it is armed and then gives way to one result
 * layer. Time passes only when a test steps frames or seconds, so the delays are checked from both
 * sides. One test also compares screenshots pixel by pixel to prove which layer is drawn on top.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/GameData.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "stage/GameOverLayer.h"
#include "stage/PauseLayer.h"
#include "stage/Probe.h"
#include "stage/ResultLayer.h"
#include "stage/StageClearLayer.h"
#include "stage/StageFixture.h"
#include "stage/actors/BasePlayer.h"
#include "stage/effects/DamageAnimation.h"
#include "stage/effects/FullAnimation.h"
#include "support/WindowShape.h"
#include "support/WorldBox.h"

namespace {

class StageServices : public StageFixture {
 protected:
  // Where the pause window's frame lies on the screen.
  eng::Rect pauseWindowBox() const {
    // The frame is recognised by its texture's path, as the layer gives no direct access to it.
    // This works while the pause window is hidden, so the box can be taken before any pause.
    for (eng::Node* child : stage->getPauseLayer()->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      if (!sprite || !sprite->getTexture() ||
          sprite->getTexture()->getPath().find("game_pause_window.png") == std::string::npos)
        continue;
      const eng::Size size = sprite->getContentSize();
      const eng::Vec2 corner = sprite->convertToWorldSpace(eng::Vec2(0, 0));
      return eng::Rect(corner.x, corner.y, size.width, size.height);
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and the whole screen is returned.
    ADD_FAILURE() << "no pause window frame";
    return eng::Rect(0, 0, 640, 1136);
  }

  // Looks at direct children of the stage only, where the overlays are added; a match deeper in
  // the graph is not counted.
  template <class T>
  int countChildren() const {
    int n = 0;
    for (eng::Node* child : stage->getChildren()) {
      if (dynamic_cast<T*>(child)) ++n;
    }
    return n;
  }
};

TEST_F(StageServices, SkillGaugeCapsFillsGlowsAndSpends) {
  ASSERT_NE(openStage(), nullptr);
  stage->addSkillPoint(9990);
  EXPECT_FALSE(stage->canSkill());
  EXPECT_FALSE(stage->getSkillGlow()->isRunning());
  // 9990 + 1000 would be 10990; the gauge stops at 10000, and reaching it starts the glow.
  stage->addSkillPoint(1000);
  EXPECT_EQ(stage->getSkillPoint(), 10000);
  EXPECT_FLOAT_EQ(stage->getSkillBar()->getPercentage(), 100.0f);
  EXPECT_TRUE(stage->getSkillGlow()->isRunning());
  EXPECT_TRUE(stage->canSkill());

  stage->useSkill();
  EXPECT_EQ(stage->getSkillPoint(), 0);
  EXPECT_FLOAT_EQ(stage->getSkillBar()->getPercentage(), 0.0f);
  EXPECT_FALSE(stage->getSkillGlow()->isRunning());
}

TEST_F(StageServices, HeartGaugeStaysFullWithoutRestartingItsGlow) {
  ASSERT_NE(openStage(), nullptr);
  stage->addHeartPoint(10000);
  stepFrames(10);
  // Taken while the glow is already running, so that the same count after the next refill speaks
  // against a second set of actions having been started.
  const size_t running = stage->getHeartGlow()->getSprites()[0]->getNumberOfRunningActions();
  stage->addHeartPoint(20);
  EXPECT_EQ(stage->getHeartPoint(), 10000);
  EXPECT_TRUE(stage->getHeartGlow()->isRunning());
  EXPECT_EQ(stage->getHeartGlow()->getSprites()[0]->getNumberOfRunningActions(), running);
  stage->useHeart();
  EXPECT_EQ(stage->getHeartPoint(), 0);
  EXPECT_FALSE(stage->getHeartGlow()->isRunning());
}

TEST_F(StageServices, GaugePointsStayBetweenEmptyAndFull) {
  struct Case {
    std::vector<int> added;
    int points;
  };
  // The limits hold after each single addition, not just for the sum: 3000 - 5000 ends at 0, and
  // 10000, INT_MIN, 200 ends at 200 because nothing below empty is remembered. The INT_MAX and
  // INT_MIN rows need an addition that does not overflow an int.
  const Case cases[] = {
      {{-500}, 0},
      {{3000, -5000}, 0},
      {{5000, -2000}, 3000},
      {{9990, 1000}, 10000},
      {{INT_MAX, INT_MAX}, 10000},
      {{INT_MIN}, 0},
      {{10000, INT_MIN, 200}, 200},
  };
  struct Gauge {
    const char* name;
    std::function<void(StageScene*, int)> add;
    std::function<int(StageScene*)> points;
    std::function<eng::ProgressBar*(StageScene*)> bar;
  };
  const Gauge gauges[] = {
      {"skill", [](StageScene* s, int n) { s->addSkillPoint(n); },
       [](StageScene* s) { return s->getSkillPoint(); },
       [](StageScene* s) { return s->getSkillBar(); }},
      {"heart", [](StageScene* s, int n) { s->addHeartPoint(n); },
       [](StageScene* s) { return s->getHeartPoint(); },
       [](StageScene* s) { return s->getHeartBar(); }},
  };
  for (const Gauge& gauge : gauges) {
    for (const Case& c : cases) {
      // A new stage for each case, so that each one starts from an empty gauge.
      ASSERT_NE(openStage(), nullptr);
      for (int n : c.added) gauge.add(stage, n);
      EXPECT_EQ(gauge.points(stage), c.points)
          << gauge.name << " after " << ::testing::PrintToString(c.added);
      // 10000 points are 100 percent, so 3000 points show as 30.
      EXPECT_FLOAT_EQ(gauge.bar(stage)->getPercentage(), c.points / 100.0f) << gauge.name;
    }
  }
}

TEST_F(StageServices, NegativeSupportPercentDrainsTheHeartGaugeOnlyToEmpty) {
  eng::SettingsStore::getInstance()->setInt("nar_sup_eri", -50);
  ASSERT_NE(openStage(), nullptr);
  // At -50 percent each frame takes 5 points. A gauge without a lower limit would stand at -3000
  // by now, and the 5000 added below would leave only 2000.
  stepFrames(600);
  EXPECT_EQ(stage->getHeartPoint(), 0);
  EXPECT_FLOAT_EQ(stage->getHeartBar()->getPercentage(), 0.0f);
  // A refill counts in full from empty, then drains by a twentieth of a percent a frame.
  stage->addHeartPoint(5000);
  EXPECT_EQ(stage->getHeartPoint(), 5000);
  stepFrames(100);
  // 100 frames at 5 points each take 500 from the 5000.
  EXPECT_EQ(stage->getHeartPoint(), 4500);
}

TEST_F(StageServices, HpGaugeShowsNoMoreThanFullAndNothingBelowEmpty) {
  ASSERT_NE(openStage(), nullptr);
  const int full = GameData::getInstance()->getHP();
  struct Case {
    int hp;
    int shown;
    float percent;
  };
  // The fatal case last: it ends the run.
  const Case cases[] = {
      {full + 50, full, 100.0f},
      {INT_MAX, full, 100.0f},
      {full / 2, full / 2, static_cast<float>(full / 2) / static_cast<float>(full) * 100.0f},
      {-20, 0, 0.0f},
  };
  for (const Case& c : cases) {
    stage->updateHPGauge(c.hp);
    EXPECT_EQ(stage->getHPNumber()->getNum(), c.shown) << c.hp;
    EXPECT_FLOAT_EQ(stage->getHPBar()->getPercentage(), c.percent) << c.hp;
  }
  EXPECT_EQ(stage->getGameState(), StageScene::DEAD);
}

TEST_F(StageServices, SkillStopFollowsThePlayState) {
  ASSERT_NE(openStage(), nullptr);
  // Ending a stop that was never begun must leave normal play alone.
  stage->skillStop(false);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
  stage->skillStop(true);
  EXPECT_EQ(stage->getGameState(), StageScene::SKILL_STOP);
  EXPECT_TRUE(stage->isPause());
  stage->skillStop(false);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
  stage->setGameState(StageScene::DEAD);
  // Death outranks the skill: a stop requested now must not replace the dead state, or ending it
  // could bring the character back into play.
  stage->skillStop(true);
  EXPECT_EQ(stage->getGameState(), StageScene::DEAD);
}

TEST_F(StageServices, FatalHitsEndInOneOverlayAndOneResult) {
  ASSERT_NE(openStage(), nullptr);
  stage->addScore(1234);
  stage->updateHPGauge(0);
  // The second fatal hit must not schedule another overlay; the count after the delay would show
  // it.
  stage->updateHPGauge(0);
  EXPECT_EQ(stage->getGameState(), StageScene::DEAD);
  EXPECT_FLOAT_EQ(stage->getHPBar()->getPercentage(), 0.0f);

  // Play goes on for a second, then the overlay opens over the frozen stage.
  stepSeconds(0.9f);
  EXPECT_EQ(countChildren<GameOverLayer>(), 0);
  EXPECT_FALSE(stage->getStopFlag());
  // 0.9 s and 0.2 s make 1.1 s, just past the one-second delay.
  stepSeconds(0.2f);
  ASSERT_EQ(countChildren<GameOverLayer>(), 1);
  EXPECT_TRUE(stage->getStopFlag());
  auto* overlay = dynamic_cast<GameOverLayer*>(stage->getCurrentModal());
  ASSERT_NE(overlay, nullptr);

  {
    eng::LogCapture log;
    backKey();
    EXPECT_TRUE(log.contains("game over back"));
  }

  // Taps are swallowed until the intro has run for 1.5 s.
  tap(1, eng::Vec2(320, 568));
  stepFrames(1);
  EXPECT_EQ(countChildren<ResultLayer>(), 0);
  stepSeconds(1.6f);
  EXPECT_TRUE(overlay->isArmed());
  tap(1, eng::Vec2(320, 568));
  // The first tap already opens the result, so this second one, with another finger at another
  // place, must not open one more.
  tap(2, eng::Vec2(100, 100));
  stepFrames(1);
  EXPECT_EQ(countChildren<ResultLayer>(), 1);
  EXPECT_EQ(countChildren<GameOverLayer>(), 0);
  EXPECT_NE(dynamic_cast<ResultLayer*>(stage->getCurrentModal()), nullptr);
}

TEST_F(StageServices, PauseDuringTheFallDoesNotHoldTheOverlayBack) {
  ASSERT_NE(openStage(), nullptr);
  stage->updateHPGauge(0);
  stepSeconds(0.5f);
  // Calls the button's callback directly, without a touch. The delay has 0.5 s left at this point
  // and must run on although the stage is paused.
  stage->pressPauseButton(nullptr);
  stepSeconds(0.6f);
  EXPECT_EQ(countChildren<GameOverLayer>(), 1);
  EXPECT_NE(dynamic_cast<GameOverLayer*>(stage->getCurrentModal()), nullptr);
}

// A player who pauses in the second after the fatal hit: the game-over overlay opens over the
// pause window, which stays where it is, dimmed under the overlay's darkening with the GAME OVER
// text drawn over it; the pause toggle under the overlay answers nothing. A plain map and no
// layout records keep the stage below the same whether or not it was paused.
TEST_F(StageServices, GameOverOpensOverAPauseTakenDuringTheFall) {
  writePicture("stage0.png", 160, 1000);
  writeResource("ms7020.txt", "");
  struct Shots {
    shape::Shot pause, gameOver;
    eng::Rect box, text;  // the pause window's frame, the GAME OVER text, on the screen
  };
  // Plays the same fall with or without a pause and returns the pictures. It returns early with
  // empty shots if the stage or the overlay is missing; the size checks after both runs turn that
  // into a failure.
  auto play = [this](bool pause) {
    Shots shots;
    // The same seed for both runs, so that random choices cannot make the two pictures differ.
    eng::Random::getInstance()->seed(5);
    if (!openStage()) return shots;
    shots.box = pauseWindowBox();
    stage->updateHPGauge(0);
    stepSeconds(0.5f);
    // Worked out before the pause and used again for the tap under the overlay, so both taps hit
    // the same point.
    const eng::Vec2 pauseButton = worldCentre(stage->getPauseToggle());
    if (pause) {
      tap(1, pauseButton);
      stepFrames(1);
      EXPECT_TRUE(stage->getPauseLayer()->isVisible());
      shots.pause = shape::take((root / "pause.png").string());
    }
    stepSeconds(0.6f);
    auto* overlay = dynamic_cast<GameOverLayer*>(stage->getCurrentModal());
    EXPECT_NE(overlay, nullptr);
    if (overlay == nullptr) return shots;
    EXPECT_EQ(stage->getPauseLayer()->isVisible(), pause);
    // The toggle under the overlay's fade does nothing: the stage stays frozen, the pause
    // window as it was.
    tap(2, pauseButton);
    stepFrames(1);
    EXPECT_TRUE(stage->getStopFlag());
    EXPECT_EQ(stage->getPauseLayer()->isVisible(), pause);
    EXPECT_EQ(stage->getCurrentModal(), overlay);
    // Lets the overlay's intro finish, so that both runs are photographed in the same final look.
    stepSeconds(1.6f);
    shots.gameOver = shape::take((root / "gameover.png").string());
    for (eng::Node* child : overlay->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      if (sprite && sprite->getTexture() &&
          sprite->getTexture()->getPath().find("game_gameover.png") != std::string::npos)
        shots.text = hvtest::worldBox(sprite);
    }
    return shots;
  };
  const Shots plain = play(false);
  const Shots paused = play(true);
  // The three pictures are read with the same coordinates below, so they must have the same size,
  // and the text must have been found.
  ASSERT_GT(plain.gameOver.width, 0);
  ASSERT_EQ(paused.gameOver.rgba.size(), plain.gameOver.rgba.size());
  ASSERT_EQ(paused.pause.rgba.size(), plain.gameOver.rgba.size());
  ASSERT_GT(plain.text.size.width, 0.0f);

  // Pixel by pixel over the pause window's frame: inside the text the overlay's picture wins
  // whatever lies below; elsewhere the pause window shows, darker than it was alone.
  const shape::PixelBox box = shape::toPixels(plain.box, plain.gameOver);
  const shape::PixelBox text = shape::toPixels(plain.text, plain.gameOver);
  int textSame = 0, textPixels = 0, dimmed = 0, brighter = 0, around = 0;
  bool differs = false;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      // Three pictures of the same spot: the pause window alone, the pause window under the
      // overlay, and the overlay without a pause.
      const uint8_t* before = paused.pause.at(x, y);
      const uint8_t* after = paused.gameOver.at(x, y);
      const uint8_t* alone = plain.gameOver.at(x, y);
      // Compares red, green and blue and leaves the fourth byte out.
      const bool same = std::equal(alone, alone + 3, after);
      if (!same) differs = true;
      if (x >= text.left && x < text.right && y >= text.top && y < text.bottom) {
        ++textPixels;
        if (same) ++textSame;
        continue;
      }
      ++around;
      // The sum of the three channels serves as brightness: a pixel going from (100, 100, 100) to
      // (60, 60, 60) falls from 300 to 180 and counts as dimmed. Equal sums count as neither
      // dimmed nor brighter.
      const int b = before[0] + before[1] + before[2];
      const int a = after[0] + after[1] + after[2];
      if (a < b) ++dimmed;
      if (a > b) ++brighter;
    }
  }
  EXPECT_TRUE(differs) << "no pause window under GAME OVER";
  // The text's box also holds gaps between the letters, where the pause window may show through,
  // so a quarter of equal pixels is enough.
  EXPECT_GT(textSame, textPixels / 4) << "the pause window covers GAME OVER";
  // Not every pixel is required, since one that is already black cannot get darker.
  EXPECT_GT(dimmed, around * 9 / 10) << "the overlay's darkening does not lie over the window";
  EXPECT_LT(brighter, around / 100) << "the pause window lies over the overlay's darkening";
}

TEST_F(StageServices, ClearOverlayArmsAfterItsFadeAndOpensOneResult) {
  ASSERT_NE(openStage(), nullptr);
  stage->addScore(700);
  stage->setStageState(StageScene::CLEARED);
  stepFrames(1);
  auto* overlay = dynamic_cast<StageClearLayer*>(stage->getCurrentModal());
  ASSERT_NE(overlay, nullptr);
  // Sent right after the overlay opened, before it is armed, so it must be swallowed.
  tap(1, eng::Vec2(320, 568));
  EXPECT_EQ(countChildren<ResultLayer>(), 0);
  stepSeconds(0.6f);
  EXPECT_TRUE(overlay->isArmed());
  {
    eng::LogCapture log;
    backKey();
    EXPECT_TRUE(log.contains("stage clear back"));
  }
  tap(1, eng::Vec2(320, 568));
  // Here the result opens within the tap, with no frame stepped in between.
  EXPECT_EQ(countChildren<ResultLayer>(), 1);
  EXPECT_EQ(countChildren<StageClearLayer>(), 0);
}

TEST_F(StageServices, NothingHappensAfterTheBossIsDefeated) {
  ASSERT_NE(openStage(), nullptr);
  Probe* enemy = Probe::create();
  // Added before the state changes, so the enemy is in the stage's list and its step count of 0 at
  // the end means that it was held still.
  stage->addEnemy(enemy);
  stage->setStageState(StageScene::BOSS_DEFEATED);

  stage->updateHPGauge(0);
  EXPECT_EQ(stage->getGameState(), StageScene::IN_PLAY);
  EXPECT_FLOAT_EQ(stage->getHPBar()->getPercentage(), 100.0f);

  Probe* enemyBullet = Probe::create();
  Probe* mineBullet = Probe::create();
  // These references keep the two probes alive even though the stage refuses them.
  eng::RefPtr<Probe> keepEnemyBullet(enemyBullet), keepMineBullet(mineBullet);
  stage->addEnemyBullet(enemyBullet);
  stage->addMineBullet(mineBullet);
  EXPECT_TRUE(stage->getPendingEnemyBullets().empty());
  EXPECT_TRUE(stage->getMineBullets().empty());

  // Twice the delay after a fatal hit, so an overlay scheduled by the ignored hit would have
  // opened by now.
  stepSeconds(2.0f);
  EXPECT_EQ(enemy->steps, 0);
  EXPECT_EQ(countChildren<GameOverLayer>(), 0);
}

TEST_F(StageServices, PlayerBulletsAreRefusedOnceDead) {
  ASSERT_NE(openStage(), nullptr);
  stage->setGameState(StageScene::DEAD);
  // The parent is read after the refusal, so the test has to hold the bullet itself.
  eng::RefPtr<Probe> bullet(Probe::create());
  stage->addMineBullet(bullet.get());
  EXPECT_TRUE(stage->getMineBullets().empty());
  EXPECT_EQ(bullet->getParent(), nullptr);
}

TEST_F(StageServices, ScoreAndItsPopUpStayOnScreen) {
  ASSERT_NE(openStage(), nullptr);
  stage->addScore(30);
  stage->addScore(26);
  EXPECT_EQ(stage->getScore(), 56);
  const size_t before = stage->getChildrenCount();
  // A copy, because the stage's own list will include the pop-up once it is added; the child that
  // is missing from the copy is the pop-up.
  std::vector<eng::Node*> earlier(stage->getChildren().begin(), stage->getChildren().end());
  // Both coordinates are out of bounds: x lies left of the screen, and y is above the highest
  // place allowed.
  stage->scoreAnimation(56, eng::Vec2(-50, 1130));
  ASSERT_EQ(stage->getChildrenCount(), before + 1);
  eng::Node* popUp = nullptr;
  for (eng::Node* child : stage->getChildren()) {
    if (std::find(earlier.begin(), earlier.end(), child) == earlier.end()) popUp = child;
  }
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->getLocalZOrder(), 9);
  const eng::Size size = popUp->getContentSize();
  EXPECT_FLOAT_EQ(popUp->getPosition().x, size.width / 2);
  // The pop-up's top edge may reach 1036 at most, 100 below the top of the screen; one that is 40
  // high would have its centre at 1016.
  EXPECT_FLOAT_EQ(popUp->getPosition().y, 1136 - 100 - size.height / 2);
  stepSeconds(0.6f);
  // The pop-up has removed itself, and the number of children is back to what it was.
  EXPECT_EQ(stage->getChildrenCount(), before);
}

TEST_F(StageServices, DamageFlashIsNotRestartedWhileRunning) {
  ASSERT_NE(openStage(), nullptr);
  DamageAnimation* flash = nullptr;
  // The flash is a child of the stage before any hit, so it is looked up once and watched through
  // both hits.
  for (eng::Node* child : stage->getChildren()) {
    if (auto* found = dynamic_cast<DamageAnimation*>(child)) flash = found;
  }
  ASSERT_NE(flash, nullptr);
  stage->damageEffect();
  stepFrames(6);
  EXPECT_GT(flash->getSprite()->getOpacity(), 0);
  // A second hit 0.1 s later does not lengthen the 0.2 s flash.
  stage->damageEffect();
  // 6 + 8 frames are about 0.23 s, past the end of the first flash; one restarted by the second
  // hit would need 18 frames and still be running.
  stepFrames(8);
  EXPECT_FALSE(flash->isRunning());
  EXPECT_EQ(flash->getSprite()->getOpacity(), 0);
}

}  // namespace
