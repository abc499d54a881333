#include "stage/actors/Enemy00.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy00* Enemy00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy00>(position, scene);
}

bool Enemy00::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m700.png", "d_m700.png");
  hp = 45;
  return true;
}

bool Enemy00::exeAction() {
  setPosition(pos);
  return checkVisible();
}
