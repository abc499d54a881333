/*
 * Turns weapon levels, ticks and positions into player bullets and skill phases while keeping no
 * state itself. Bullets pass through fire or fireEraser, which set their type before the stage
 * receives them. The timetable functions compare the skill tick for equality, so they have to be
 * called with each tick in turn; a skipped tick would lose its step. The skill state they change
 * belongs to the caller.
 */
#include "stage/actors/AttackKit.h"

#include <cmath>

#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"

namespace {
constexpr int SKILL_RUNNING_WITH_SHOTS = 3;
constexpr int NO_SKILL = 0;
}  // namespace

int AttackKit::levelIndex(int level) {
  // Levels count from 1 and the table from 0: level 3 reads index 2. Level 0 reads index 0 and
  // level 9 index 4, so pick stays inside the table.
  if (level <= 1) return 0;
  if (level >= LEVELS) return LEVELS - 1;
  return level - 1;
}

int AttackKit::pick(const Table& values, int level) {
  return values[levelIndex(level)];
}

int AttackKit::raise(int power, bool powerUp) {
  if (!powerUp) return power;
  // The cast drops the fraction: 15 becomes 16, and a power below 10 gains nothing.
  return static_cast<int>(static_cast<double>(power) * 1.1);
}

bool AttackKit::due(int tick, int n) {
  // Testing n first keeps an interval of 0 from dividing by zero; it simply never fires. Tick 0
  // fires for each positive interval.
  return n > 0 && tick % n == 0;
}

eng::Sprite* AttackKit::picture(const char* file) {
  return eng::Sprite::create(file);
}

void AttackKit::fire(StageScene* scene, Bullet* bullet) {
  if (scene == nullptr || bullet == nullptr) return;
  bullet->setBulletType(Bullet::MINE_SHOT);
  scene->addMineBullet(bullet);
}

void AttackKit::fireEraser(StageScene* scene, Bullet* bullet) {
  if (scene == nullptr || bullet == nullptr) return;
  bullet->setBulletType(Bullet::ERASER);
  scene->addMineBullet(bullet);
}

void AttackKit::plain(StageScene* scene, const char* file, eng::Vec2 at, float vx, float vy,
                      int power, float multiplier) {
  fire(scene, Bullet::create(picture(file), at, vx, vy, multiplier, power, scene));
}

void AttackKit::plainAt(StageScene* scene, const char* file, eng::Vec2 at, float speed, float a,
                        int power) {
  plain(scene, file, at, speed * std::cos(a), speed * std::sin(a), power);
}

float AttackKit::windowBottom() {
  return GameData::getInstance()->getWindowSize().getMinY();
}

float AttackKit::windowMiddle() {
  return GameData::getInstance()->getWindowSize().getMidY();
}

void AttackKit::timetable(StageScene* scene, bool support, int s, const char* name, int release,
                          int end, int& skillState, int bannerFrames) {
  if (scene == nullptr) return;
  if (s == 0) {
    scene->showDialog(name, bannerFrames);
    // The support character's skill runs beside play and never stops the stage.
    if (!support) scene->skillStop(true);
  }
  // The support character must not release the stage, or it could end a stop that the main
  // character's skill began.
  if (s == release && !support) scene->skillStop(false);
  if (s == end) skillState = NO_SKILL;
}

void AttackKit::longTimetable(StageScene* scene, bool support, int s, const char* name,
                              int& skillState) {
  timetable(scene, support, s, name, LONG_SHOTS_BACK, LONG_END, skillState);
  // At tick 20 the stage is released and the state becomes 3 in the same call; at tick 200
  // timetable sets it to 0.
  if (s == LONG_SHOTS_BACK) skillState = SKILL_RUNNING_WITH_SHOTS;
}
