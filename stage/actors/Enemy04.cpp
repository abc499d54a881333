#include "stage/actors/Enemy04.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy04* Enemy04::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy04>(position, scene);
}

bool Enemy04::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m704.png", "d_m704.png");
  hp = 45;
  return true;
}

bool Enemy04::exeAction() {
  setPosition(pos);
  return checkVisible();
}
