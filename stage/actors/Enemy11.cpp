#include "stage/actors/Enemy11.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy11* Enemy11::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy11>(position, scene);
}

bool Enemy11::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m711.png", "d_m711.png");
  hp = 100;
  return true;
}

bool Enemy11::exeAction() {
  setPosition(pos);
  return checkVisible();
}
