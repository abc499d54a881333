#include "stage/actors/Boss.h"

#include "foundation/GameData.h"
#include "stage/StageScene.h"

// Stand-in until the boss timelines are built: a boss sinks while the map scrolls, wakes once the
// stage has stopped for it, and is held inside the play window; it never fires.

bool Boss::addDamage(int damage) {
  if (!isActive) return false;
  Enemy::addDamage(damage);
  scene->updateBossHPGauge(hp);
  return true;
}

bool Boss::exeAction() {
  pos.y += 1.0f;
  if (frame % 2 == 1) return false;
  if (!scene->isStop()) {
    pos.y -= 2.0f;
    frame = 0;
  } else {
    isActive = true;
    move();
  }
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  if (pos.y < window.getMinY()) pos.y = window.getMinY();
  setPosition(pos);
  return false;
}
