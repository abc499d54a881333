/*
 * Carries a boss from its descent through its timed moves to its defeat. While the stage scrolls,
 * sinkIn keeps it inactive and addDamage refuses hits; after that sinkIn supplies the tick for the
 * kind's timeline. On each step exeAction lets move choose a velocity, applies it, and then pins
 * the centre to the window. Reaching 0 HP sets the stage to BOSS_DEFEATED and, after a fade, to
 * CLEARED.
 */
#include "stage/actors/Boss.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "stage/StageScene.h"

namespace {
constexpr float kDefeatFade = 1.0f;
constexpr float kClearDelay = 0.5f;
}  // namespace

bool Boss::addDamage(int damage) {
  if (!isActive) return false;
  Enemy::addDamage(damage);
  scene->updateBossHPGauge(hp);
  // Setting BOSS_DEFEATED closes this branch to later hits, so the points count once. A player who
  // is already dead gets no win from bullets still in flight.
  if (hp == 0 && scene->getGameState() != StageScene::DEAD &&
      scene->getStageState() != StageScene::BOSS_DEFEATED) {
    scene->setStageState(StageScene::BOSS_DEFEATED);
    scene->addScore(point);
    scene->scoreAnimation(point, getPosition());
    // The callback runs 1.5 seconds later and holds the stage pointer itself, so it does not reach
    // through the boss.
    StageScene* stage = scene;
    sprite->runAction(eng::Sequence::create(
        eng::FadeOut::create(kDefeatFade), eng::DelayTime::create(kClearDelay),
        eng::CallFunc::create([stage] { stage->setStageState(StageScene::CLEARED); })));
  }
  return true;
}

bool Boss::exeAction() {
  // A boss does not share the enemies' steady descent.
  pos.y += 1.0f;
  // The correction above is due on each frame, while the step below runs only on even ones.
  if (frame % 2 == 1) return false;
  move();
  pos.x += vx;
  pos.y += vy;
  positionCheck();
  setPosition(pos);
  return false;
}

bool Boss::sinkIn(int cycle) {
  downPoint();
  if (!scene->isStop()) {
    pos.y -= 2.0f;
    // Holding the count at 0 keeps it from running ahead during the descent.
    frame = 0;
    return true;
  }
  isActive = true;
  // The remainder repeats the timeline: with a cycle of 280, a halfFrame of 300 gives tick 20.
  tick = halfFrame % cycle;
  return false;
}

float Boss::getRandomFloat() {
  const uint32_t draw = eng::Random::getInstance()->next32() % 11u;
  return static_cast<float>(draw) / 10.0f;
}

void Boss::moveStop() {
  vx = 0.0f;
  vy = 0.0f;
}

void Boss::moveRandomStart(float speed) {
  const double r = getRandomFloat();
  // The draw is a share of a full turn: 0.5 gives half a turn, so the boss heads left.
  const double angle = r * M_PI + r * M_PI;
  vx = static_cast<float>(std::cos(angle) * speed);
  vy = static_cast<float>(std::sin(angle) * speed);
}

void Boss::moveStart(float x, float y, float steps) {
  // At the target there is no direction to take. The old velocity stays, so a boss that should
  // stand still needs moveStop.
  if (x == pos.x && y == pos.y) return;
  const float angle = getRad(x, y, pos.x, pos.y);
  const double dx = static_cast<double>(x) - pos.x;
  const double dy = static_cast<double>(y) - pos.y;
  // A target 30 right and 40 up in 10 steps gives a speed of 5. Nothing ends the motion on
  // arrival; the velocity lasts until another call changes it. steps must not be 0.
  const double speed = std::sqrt(dx * dx + dy * dy) / steps;
  vx = static_cast<float>(std::cos(angle) * speed);
  vy = static_cast<float>(std::sin(angle) * speed);
}

void Boss::changeSprite(int index) {
  const eng::Rect frameRect{
      eng::Vec2{static_cast<float>(index * frameWidth), 0.0f},
      eng::Size{static_cast<float>(frameWidth), static_cast<float>(frameHeight)}};
  sprite->setTextureRect(frameRect);
  // Both pictures change together so that the damage flash matches the pose.
  damageSprite->setTextureRect(frameRect);
}

// Only the centre is held inside the window, tested one step ahead; the velocity stays, so a
// boss pushed against an edge stands there until its velocity turns.
void Boss::positionCheck() {
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  if (pos.x + vx > window.getMaxX()) pos.x = window.getMaxX();
  if (pos.x + vx < window.getMinX()) pos.x = window.getMinX();
  if (pos.y + vy > window.getMaxY()) pos.y = window.getMaxY();
  if (pos.y + vy < window.getMinY()) pos.y = window.getMinY();
}

void Boss::initializeBoss() {
  // hp is scaled in place, so this may run only once per boss. An hp of 2000 becomes 1600 on easy
  // and 3000 on hard.
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
      hp = hp * 4 / 5;
      power = 2;
      break;
    case Util::DIFFICULT_NORMAL:
      power = 10;
      break;
    case Util::DIFFICULT_HARD:
      hp = hp * 3 / 2;
      power = 15;
      break;
    case Util::DIFFICULT_HELL:
      hp = hp * 2;
      power = 20;
      break;
    case Util::DIFFICULT_GOD:
      hp = hp * 2;
      power = 200;
      break;
  }
  PlayData::getInstance()->setBossHP(hp);
  heartNum = 0;
  skillNum = 0;
}

void Boss::setUpBoss(eng::Vec2 position, StageScene* stage, const char* body, const char* flash,
                     int width, int height, int baseHp, int points) {
  setUpBody(position, stage, body, flash);
  // The pictures are strips of frames: show the first and take the boss's size from it.
  frameWidth = width;
  frameHeight = height;
  // The frame size must be set before this call, and the content size read after it; otherwise the
  // whole strip would be measured.
  changeSprite(0);
  const eng::Size s = sprite->getContentSize();
  setContentSize(eng::Size{s.width * 4.0f, s.height * 4.0f});
  isActive = false;
  // initializeBoss scales hp, so the base value has to be in place first.
  calcHp(baseHp);
  point = points;
  initializeBoss();
}
