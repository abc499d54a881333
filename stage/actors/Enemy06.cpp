#include "stage/actors/Enemy06.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy06* Enemy06::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy06>(position, scene);
}

bool Enemy06::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m706.png", "d_m706.png");
  hp = 70;
  return true;
}

bool Enemy06::exeAction() {
  setPosition(pos);
  return checkVisible();
}
