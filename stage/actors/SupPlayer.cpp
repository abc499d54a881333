#include "stage/actors/SupPlayer.h"

#include "foundation/GameData.h"

// Stand-in until the support character's flight and call-in are built: it is set up hidden at its
// start corner and ignores the heart button.

bool SupPlayer::addDamage(int damage) {
  return true;
}

void SupPlayer::exeAction() {}

void SupPlayer::updatePosition(eng::Vec2 delta) {}

void SupPlayer::skillRequest() {}

void SupPlayer::initRequest() {}

bool SupPlayer::setUpSupport(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize) {
  if (!eng::Node::init()) return false;
  startPosition = pos;
  setUpBody(strip, cellSize, pos, stage);
  setVisible(false);
  if (equipment.empty()) {
    GameData* data = GameData::getInstance();
    equipment = data->getBullets(data->getSupport());
  }
  return true;
}
