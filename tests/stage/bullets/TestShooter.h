#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "stage/StageScene.h"
#include "stage/actors/PlayerBullet.h"

namespace hvtest {

// Runs weapon-table members on demand with a tick, position and flags set by the test; exe()
// steps its frame counter like any character's.
class TestShooter : public PlayerBullet {
 public:
  static TestShooter* create(StageScene* stage, eng::Vec2 at) {
    return eng::createAutoreleased<TestShooter>(stage, at);
  }
  using eng::Node::init;
  bool init(StageScene* stage, eng::Vec2 at) {
    if (!eng::Node::init()) return false;
    scene = stage;
    moveTo(at);
    return true;
  }

  bool addDamage(int) override { return true; }
  void exeAction() override {
    if (onTick) onTick(*this);
  }
  void updatePosition(eng::Vec2) override {}
  void skillRequest() override {}

  void setTick(int t) { tick = t; }
  void setSkill(int state, int s) {
    skillState = state;
    skillTick = s;
  }
  void nextSkillTick() { ++skillTick; }
  void setSupportFlag(bool on) { supportFlag = on ? 1 : 0; }
  void setPowerUp(bool on) { powerUp = on; }
  void moveTo(eng::Vec2 at) {
    position = at;
    setPosition(at);
  }
  // A body strip, so that the skill cells can be seen.
  void giveBody(const char* strip, int cellSize) { setUpBody(strip, cellSize, position, scene); }

  // What exeAction() runs on each tick.
  std::function<void(TestShooter&)> onTick;
};

}  // namespace hvtest
