#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "foundation/Util.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// Base of every opponent: the eight enemy kinds and, through Boss, the four bosses. It counts
// frames, sinks a point a frame, takes hits with a flash, freezes for the freeze skill, scores and
// scatters its items when it dies, and fires fans and rings of plain bullets for its kind. Its two
// pictures are children owned by the node tree; the stage is an unowned pointer.
class Enemy : public StageObject {
 public:
  bool init() override;
  bool exe() override;
  bool addDamage(int damage) override;
  // The kind's movement and attacks for one frame; true when it is to be removed.
  virtual bool exeAction() = 0;

  // Frozen for `frames` more steps, replacing any count left; one freeze picture at most.
  void freeze(int frames);
  // Angle from this enemy towards the main character.
  using StageObject::getRad;
  float getRad() const;

  // An aimed fan of n bullets, neighbours 2 x spread apart.
  void bulletNum(int n, float spread, float speed, float multiplier, int power,
                 std::string picture);
  // A fan of n bullets centred on `angle`, made from the most clockwise direction on.
  void bulletNum(int n, float angle, float spread, float speed, float multiplier, int power,
                 std::string picture);
  // n bullets from `angle` on, 2 x step apart, each braked or sped by `multiplier`.
  void bulletAll(int n, float angle, float step, float speed, float multiplier, int power,
                 std::string picture);

  // True when the full box no longer meets the play window (touching its edge still counts).
  bool checkVisible() const;
  bool checkHp() const;
  // HP from a base value scaled by the difficulty.
  void calcHp(int base);
  // Points scaled by the difficulty.
  int calcGetPoint(int points) const;
  void damageEffect();
  // Every 20 frames the point value falls by one, never below 10.
  void downPoint();
  // Hearts first, then skill items, all at `pos`.
  void itemDrop();
  // The full box (content size centred on the node position); only checkVisible() uses it.
  eng::Rect getHitRect() const;

  // The stored difficulty, held inside the known range so every table below has a row for it.
  static Util::DIFFICULT getDifficulty();
  // Hell and god share the harder patterns of several kinds.
  bool isHellOrGod() const;

  int getFrame() const { return frame; }
  int getHalfFrame() const { return halfFrame; }
  eng::Vec2 getPos() const { return pos; }
  int getHp() const { return hp; }
  int getPoint() const { return point; }
  int getHeartNum() const { return heartNum; }
  int getSkillNum() const { return skillNum; }
  bool isFrozen() const { return isFreeze; }
  int getFreezeCount() const { return freezeCount; }
  eng::Sprite* getSprite() const { return sprite; }
  eng::Sprite* getDamageSprite() const { return damageSprite; }

  // A situation set up directly, as an editor would: place the enemy, set its worth.
  void setPos(eng::Vec2 position) { pos = position; }
  void setPoint(int value) { point = value; }

 protected:
  // Common creation of a kind: position, stage, body and flash pictures at scale 4.
  void setUpBody(eng::Vec2 position, StageScene* stage, const char* body, const char* flash);
  // Kinds fire only above the play window's centre line.
  bool aboveBulletLine() const;
  // Scores, pops up the score and scatters the items; the stage then removes the enemy.
  void die();
  // The hop of kinds 00 to 02: three small rises, then a sharp drop at the end of every 60 frames.
  void hop();
  // The weave of kinds 05 and 06 on odd frames: ten bumpy steps of `step` right, then ten left.
  void weave(float step);
  // The frame of a kind that fires: move(), place the node, then while above the bullet line the
  // attack for the difficulty (hard plays attack() unless the kind has its own). True once the
  // enemy has left the window.
  bool moveAndAttack();
  // The kind's steps for moveAndAttack(); by default it keeps still and holds fire.
  virtual void move();
  virtual void attack();
  virtual void hardAttack();
  virtual void hellAttack();
  virtual void godAttack();

  int frame = 0;
  int halfFrame = 0;
  eng::Vec2 pos{0.0f, 0.0f};
  StageScene* scene = nullptr;
  // Read once at creation: a stage keeps one difficulty for its whole run.
  Util::DIFFICULT difficulty = Util::DIFFICULT_EASY;
  int hp = 0;
  int point = 0;
  int heartNum = 0;
  int skillNum = 0;
  eng::Sprite* sprite = nullptr;
  eng::Sprite* damageSprite = nullptr;
  bool isFreeze = false;
  int freezeCount = 0;
};
