#pragma once

#include "engine/Geometry.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// Base of every opponent: the eight enemy kinds and, through Boss, the four bosses. It counts
// frames, sinks a point a frame, takes hits, freezes for the freeze skill, and asks to be removed
// when it has left the play window. Its pictures are children; the stage is an unowned pointer.
class Enemy : public StageObject {
 public:
  bool init() override;
  bool exe() override;
  bool addDamage(int damage) override;
  // The kind's movement and attacks for one frame; true when it is to be removed.
  virtual bool exeAction() = 0;

  // Frozen for `frames` more steps (replacing any count left).
  void freeze(int frames);
  bool isFrozen() const { return isFreeze; }
  int getHp() const { return hp; }

  // True when the full box no longer meets the play window.
  bool checkVisible() const;
  // The full box (content size centred on the node position).
  eng::Rect getHitRect() const;

 protected:
  // Common creation of a kind: position, stage, body and flash pictures at scale 4.
  void setUpBody(eng::Vec2 position, StageScene* stage, const char* body, const char* flash);

  int frame = 0;
  int halfFrame = 0;
  eng::Vec2 pos{0.0f, 0.0f};
  StageScene* scene = nullptr;
  int hp = 0;
  int point = 0;
  int heartNum = 0;
  int skillNum = 0;
  eng::Sprite* sprite = nullptr;
  eng::Sprite* damageSprite = nullptr;
  bool isFreeze = false;
  int freezeCount = 0;
};
