/*
 * Services that characters, enemies and bullets call on the stage during play: they put new
 * objects on it, move the gauges and the score, show HP and open the game-over and result windows.
 * Two variables gate them: gameState says whether play runs, is held by a skill or has ended in
 * death, and stageState whether the map scrolls or the boss is beaten. The first HP report of 0 or
 * less sets DEAD, which skillStop cannot undo, and one second later the overlay opens. Bars and
 * glows keep no link to their counters, so each change of points is followed by a refresh.
 */
#include <algorithm>
#include <cstdint>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/ProgressBar.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "stage/GameOverLayer.h"
#include "stage/PauseLayer.h"
#include "stage/ResultLayer.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Enemy.h"
#include "stage/effects/DamageAnimation.h"
#include "stage/effects/FullAnimation.h"
#include "stage/effects/SkillAnimation.h"
#include "stage/effects/SkillWindow.h"

namespace {
constexpr int kFullGauge = 10000;

// Gauge points stay within the gauge whatever is added: a refill from a negative support
// percent drains to empty and no further, and a sum never wraps around.
int gaugePoints(int points, int64_t change) {
  // Widening to 64 bits before adding is what prevents the wrap. 9900 + 300 becomes 10000, and 200
  // - 500 becomes 0.
  return static_cast<int>(std::clamp<int64_t>(int64_t{points} + change, 0, kFullGauge));
}
}  // namespace

// The bullet is only queued here. Unlike addMineBullet, this does not make it a child of the game
// layer.
void StageScene::addEnemyBullet(StageObject* bullet) {
  if (!bullet || stageState == BOSS_DEFEATED || stageState == CLEARED) return;
  pendingEnemyBullets.pushBack(bullet);
}

void StageScene::addMineBullet(StageObject* bullet) {
  // Death bars new player bullets but not enemy ones, since addEnemyBullet does not test
  // gameState. A refused bullet gets neither a parent nor a list entry.
  if (!bullet || gameState == DEAD || stageState == BOSS_DEFEATED || stageState == CLEARED) return;
  gameLayer->addChild(bullet, 1);
  mineBullets.pushBack(bullet);
}

void StageScene::addFreezeBullet(int frames) {
  for (StageObject* actor : enemys) {
    // The list holds StageObject pointers, so the cast finds the actors that can freeze and passes
    // over others.
    if (auto* enemy = dynamic_cast<Enemy*>(actor)) enemy->freeze(frames);
  }
}

void StageScene::addEnemy(StageObject* enemy) {
  if (!enemy) return;
  gameLayer->addChild(enemy, 3);
  enemys.pushBack(enemy);
}

void StageScene::addDropItem(StageObject* item) {
  if (!item) return;
  gameLayer->addChild(item, 1);
  item->setScale(4.0f);
  dropItems.pushBack(item);
}

void StageScene::showDialog(std::string text, int frames) {
  skillWindow->show(text, frames);
}

bool StageScene::isStop() const {
  return stageState != SCROLL;
}

bool StageScene::isClear() const {
  return stageState == CLEARED;
}

bool StageScene::isPause() const {
  // True while play is held, whereas isStop only tells that the map no longer scrolls, as in a
  // boss fight that is still being played.
  return stopFlag || gameState == SKILL_STOP || gameState == DEAD;
}

// Only the moves from IN_PLAY to SKILL_STOP and back are made. Repeated calls change nothing, and
// a skill whose release tick comes after the player's death cannot bring play back.
void StageScene::skillStop(bool on) {
  if (gameState == DEAD) return;
  if (on && gameState == IN_PLAY) {
    gameState = SKILL_STOP;
  } else if (!on && gameState == SKILL_STOP) {
    gameState = IN_PLAY;
  }
}

void StageScene::refreshGauge(eng::ProgressBar* bar, FullAnimation* glow, int points) {
  bar->setPercentage(static_cast<float>(points) / kFullGauge * 100.0f);
  // The glow belongs to a completely full gauge: 9999 points show almost 100 percent but still
  // stop it.
  if (points > kFullGauge - 1) {
    glow->start();
  } else {
    glow->stop();
  }
}

void StageScene::addSkillPoint(int points) {
  skillPoint = gaugePoints(skillPoint, points);
  refreshGauge(skillBar, skillGlow, skillPoint);
}

void StageScene::addHeartPoint(int points) {
  heartPoint = gaugePoints(heartPoint, points);
  refreshGauge(heartBar, heartGlow, heartPoint);
}

bool StageScene::canSkill() const {
  return skillPoint > kFullGauge - 1;
}

bool StageScene::canHeart() const {
  return heartPoint > kFullGauge - 1;
}

// Whether the gauge is full is not tested here; callers ask canSkill first. Taking off a whole
// gauge always ends at 0, as 6000 - 10000 is clamped.
void StageScene::useSkill() {
  skillPoint = gaugePoints(skillPoint, -kFullGauge);
  skillBar->setPercentage(static_cast<float>(skillPoint) / kFullGauge * 100.0f);
  SkillAnimation* cutIn =
      SkillAnimation::create(Util::PLAYER(GameData::getInstance()->getPlayer()));
  gameLayer->addChild(cutIn, 5);
  cutIn->start();
  refreshGauge(skillBar, skillGlow, skillPoint);
}

void StageScene::useHeart() {
  heartPoint = gaugePoints(heartPoint, -kFullGauge);
  refreshGauge(heartBar, heartGlow, heartPoint);
}

void StageScene::updateHPGauge(int hp) {
  // After the boss is beaten HP reports are ignored, so a bullet that still lands cannot turn the
  // win into a death.
  if (stageState == BOSS_DEFEATED || stageState == CLEARED) return;
  const int full = GameData::getInstance()->getHP();
  // The gauge and the number show what the character can hold, never past full or below 0.
  const int shown = std::clamp(hp, 0, std::max(full, 0));
  // With 80 of 200 HP the bar stands at 40 percent. A full value of 0 gives an empty bar and no
  // division by zero.
  hpBar->setPercentage(full > 0 ? static_cast<float>(shown) / static_cast<float>(full) * 100.0f
                                : 0.0f);
  if (hpNumber) hpNumber->setNum(shown);
  if (hp > 0) return;
  BgmPlayer::getInstance().stopBgm();
  // Further hits can report 0 HP again. The fade and the timer must start only once, or a second
  // overlay would open.
  if (gameState == DEAD) return;
  gameState = DEAD;
  player->runAction(eng::FadeOut::create(1.0f));
  // The delay matches the one second fade, so the overlay comes up when the player has faded out.
  runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                  eng::CallFunc::create([this] { startGameOver(); })));
}

void StageScene::startGameOver() {
  stopFlag = true;
  // A pause taken during the fall stays open under the overlay: the overlay swallows every touch,
  // so neither the pause window's buttons nor the pause toggle below it can be reached.
  GameOverLayer* overlay = GameOverLayer::create(this);
  addChild(overlay, 10);
  currentModal = overlay;
}

void StageScene::updateBossHPGauge(int hp) {
  if (!bossHpBar) return;
  // Boss::initializeBoss records this value after its difficulty scaling, so an undamaged boss
  // reads 100 percent.
  const int full = PlayData::getInstance()->getBossHP();
  const double percent = full != 0 ? static_cast<double>(hp) / full * 100.0 : 0.0;
  bossHpBar->setPercentage(static_cast<float>(percent));
}

void StageScene::addScore(int points) {
  score += points;
  if (scoreNumber) scoreNumber->setNum(score);
}

void StageScene::scoreAnimation(int points, eng::Vec2 position) {
  WidthVariableNumber* number =
      WidthVariableNumber::create(points, "common_number_3.png", 0, 10, eng::Vec2{0.5f, 0.5f});
  if (!number) return;
  addChild(number, 9);
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const eng::Size size = number->getContentSize();
  // The number climbs 100 while it fades, so its start is lowered to leave that room above its top
  // edge. With a visible height of 1000 and a number 40 high, the centre starts no higher than
  // 880.
  if (position.y + size.height / 2 + 100 > visible.height) {
    position.y = visible.height - 100 - size.height / 2;
  }
  // Left is corrected before right, so a number wider than the screen ends flush with the right
  // edge.
  if (position.x - size.width / 2 < 0) position.x = size.width / 2;
  if (position.x + size.width / 2 > visible.width) position.x = visible.width - size.width / 2;
  number->setPosition(position);
  // The last action takes the number off the scene; without it each score would leave an invisible
  // child behind.
  number->runAction(eng::Sequence::create(
      eng::EaseOut::create(eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2{0.0f, 100.0f}),
                                              eng::FadeOut::create(0.5f)),
                           3.0f),
      eng::CallFunc::create([number] { number->removeFromParent(); })));
}

void StageScene::damageEffect() {
  damageAnimation->start();
}

void StageScene::showResult() {
  stopFlag = true;
  // The result window's create takes no score, so the final value is put into PlayData beforehand.
  PlayData::getInstance()->setScore(score);
  ResultLayer* result = ResultLayer::create();
  if (!result) return;
  currentModal = result;
  addChild(result, 10);
}
