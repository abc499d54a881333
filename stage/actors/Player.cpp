/*
 * Carries a skill request through skillState: 0 is idle, 1 requested, 2 granted. A character's
 * tick ends in skillAs, which runs the slot 2 pattern and then calls skillCheck, so a grant shows
 * its first effect on the next tick.
 */
#include "stage/actors/Player.h"

#include "foundation/GameData.h"
#include "stage/StageScene.h"

bool Player::addDamage(int damage) {
  damageEffect();
  hp -= damage;
  if (hp < 1) hp = 0;
  scene->updateHPGauge(hp);
  return true;
}

void Player::updatePosition(eng::Vec2 delta) {
  if (scene->isPause()) return;
  position.x += delta.x;
  position.y += delta.y;
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  const eng::Size size = getContentSize();
  // Keeps the whole body inside the window: a 32-wide body in a window from x = 0 to 320 stays
  // between 16 and 304.
  if (position.x > window.getMaxX() - size.width / 2)
    position.x = window.getMaxX() - size.width / 2;
  if (position.x < window.getMinX() + size.width / 2)
    position.x = window.getMinX() + size.width / 2;
  if (position.y > window.getMaxY() - size.height / 2) {
    position.y = window.getMaxY() - size.height / 2;
  }
  if (position.y < window.getMinY() + size.height / 2) {
    position.y = window.getMinY() + size.height / 2;
  }
  setPosition(position);
}

void Player::skillRequest() {
  if (skillState == 0) skillState = 1;
}

void Player::skillCheck() {
  if (skillState != 1) return;
  if (!scene->isClear() && scene->canSkill()) {
    skillState = 2;
    // skillAs increments the counter before it calls skillCheck, so the first run of the pattern
    // sees 0.
    skillTick = 0;
    scene->useSkill();
  } else {
    skillState = 0;
  }
}

bool Player::setUpPlayer(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize) {
  if (!eng::Node::init()) return false;
  setUpBody(strip, cellSize, pos, stage);
  setUpHitMarker();
  GameData* data = GameData::getInstance();
  hp = data->getHP();
  // Player03 fills equipment before this call, because its strip depends on it; that list is kept.
  if (equipment.empty()) equipment = data->getBullets();
  levels.clear();
  // Pushed in slot order, so levels[slot] belongs to equipment[slot].
  for (Util::BULLET_TYPE value : equipment) levels.push_back(data->getBulletLevel(value));
  skillState = 0;
  skillTick = 0;
  supportFlag = 0;
  frameCount = 0;
  tick = 0;
  setCascadeOpacityEnabled(true);
  return true;
}

void Player::attackAs(int character) {
  if (scene->isClear() || !getTouching()) return;
  for (size_t slot = 0; slot < 2 && slot < equipment.size(); ++slot) {
    const Util::BULLET_TYPE value = equipment[slot];
    if (isShotOf(character, value)) exeATK(attackCode(value), levels[slot]);
  }
}

void Player::skillAs(int character, bool showCells) {
  // In state 3 the pattern still runs, and the characters' exeAction, which holds shots back only
  // in state 2, fires those too.
  if (skillState == 2 || skillState == 3) {
    const int value = equipment.size() > 2 ? equipment[2] : Util::BULLET_TYPE_NONE;
    if (isSkillOf(character, value)) {
      exeATK(attackCode(value), levels[2], showCells);
    } else {
      skillState = 0;
    }
    skillTick++;
  }
  skillCheck();
}
