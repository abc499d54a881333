#include "stage/actors/Enemy01.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy01* Enemy01::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy01>(position, scene);
}

bool Enemy01::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m701.png", "d_m701.png");
  hp = 55;
  return true;
}

bool Enemy01::exeAction() {
  setPosition(pos);
  return checkVisible();
}
