#include "stage/actors/Enemy05.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy05* Enemy05::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy05>(position, scene);
}

bool Enemy05::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m705.png", "d_m705.png");
  hp = 55;
  return true;
}

bool Enemy05::exeAction() {
  setPosition(pos);
  return checkVisible();
}
