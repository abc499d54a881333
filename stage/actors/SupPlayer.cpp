/*
 * Runs the support's call-in as a small state machine. skillRequest spends the heart and moves
 * HIDDEN to ARRIVING, exeAction flies the arc and moves to STATIONED when the skill starts, and
 * leaving the window brings back HIDDEN. Subclasses supply attack(), which leads to attackAs and
 * the inherited patterns. setUpSupport must have run first, since it stores the start corner,
 * equipment and levels.
 */
#include "stage/actors/SupPlayer.h"

#include "engine/core/Log.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"

namespace {
constexpr const char* TAG = "stage";
constexpr int SKILL_RUNNING = 2;
constexpr int SKILL_WITH_SHOTS = 3;
}  // namespace

// Reports that the hit counts but drops its power.
bool SupPlayer::addDamage(int) {
  return true;
}

void SupPlayer::updatePosition(eng::Vec2) {}

void SupPlayer::skillRequest() {
  // All conditions are tested before useHeart, so a request during a call-in costs nothing.
  if (phase != HIDDEN || scene == nullptr || !scene->canHeart()) return;
  scene->useHeart();
  initRequest();
  phase = ARRIVING;
}

void SupPlayer::initRequest() {
  position = startPosition;
  setPosition(position);
  velocityX = START_VELOCITY_X;
  velocityY = START_VELOCITY_Y;
  skillState = 0;
  skillTick = 0;
  supportFlag = 1;
  frameCount = 0;
  tick = 0;
  setVisible(true);
}

void SupPlayer::exeAction() {
  if (phase == HIDDEN) return;
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  // The box comes from the position set last time, so the start corner must already overlap the
  // window or the call-in ends on its first tick.
  if (!StageObject::getHitRect().intersectsRect(window)) {
    eng::logf(TAG, "out of screen");
    phase = HIDDEN;
    setVisible(false);
  }
  // With one tick per call, ticks 0 to 39 make 40 moves: x changes by -336 and y by about +312.
  // The speeds are kept during the stay, so it later leaves to the left while sinking.
  if (tick < STATION_FIRST_TICK || tick > STATION_LAST_TICK) {
    position.x += velocityX;
    position.y += velocityY;
    velocityY = static_cast<float>(velocityY - FALL_PER_TICK);
  } else if (phase == ARRIVING) {
    // The skill starts on the first tick at the station, at skill tick 0.
    phase = STATIONED;
    skillState = SKILL_RUNNING;
  }
  changeSprite((tick % 6) / 3);
  setPosition(position);
  attack();
}

bool SupPlayer::setUpSupport(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize) {
  if (!eng::Node::init()) return false;
  startPosition = pos;
  setUpBody(strip, cellSize, pos, stage);
  setVisible(false);
  GameData* data = GameData::getInstance();
  support = data->getSupport();
  // A subclass may fill the equipment beforehand, as SupPlayer03 does to find its power-up; that
  // list is then kept.
  if (equipment.empty()) equipment = data->getBullets(support);
  slotLevels.clear();
  // Builds one level per slot in the same order. attackAs checks only the size of `equipment`
  // before indexing both, so the two must stay the same length.
  for (Util::BULLET_TYPE value : equipment) {
    slotLevels.push_back(data->getBulletLevel(value, support));
  }
  return true;
}

void SupPlayer::attackAs(int character, bool showCells) {
  if (scene == nullptr) return;
  // Never steered nor touched, and not held by its own skill: it shoots on every tick it is out.
  if (!scene->isClear()) {
    for (size_t slot = 0; slot < 2 && slot < equipment.size(); ++slot) {
      const Util::BULLET_TYPE value = equipment[slot];
      if (isShotOf(character, value)) {
        exeATK(attackCode(value), slotLevels[slot]);
      }
    }
  }
  if (skillState != SKILL_RUNNING && skillState != SKILL_WITH_SHOTS) return;
  const Util::BULLET_TYPE value = equipment.size() > 2 ? equipment[2] : Util::BULLET_TYPE_NONE;
  if (isSkillOf(character, value)) {
    exeATK(attackCode(value), slotLevels[2], showCells);
  } else {
    // A third slot that holds no skill of this character ends the skill at once.
    skillState = 0;
  }
  // Raised after the pattern has run, so the first call sees skill tick 0 and no value is skipped.
  ++skillTick;
}
