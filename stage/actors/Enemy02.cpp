#include "stage/actors/Enemy02.h"

#include "engine/Ref.h"

// Stand-in: the kind's pictures and HP, sinking with the stage until its movement is built.

Enemy02* Enemy02::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy02>(position, scene);
}

bool Enemy02::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m702.png", "d_m702.png");
  hp = 70;
  return true;
}

bool Enemy02::exeAction() {
  setPosition(pos);
  return checkVisible();
}
