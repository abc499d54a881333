#include "stage/actors/Enemy08.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy08* Enemy08::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy08>(position, scene);
}

bool Enemy08::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m708.png", "d_m708.png");
  hp = 55;
  return true;
}

bool Enemy08::exeAction() {
  setPosition(pos);
  return checkVisible();
}
