#pragma once

#include "engine/core/Geometry.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// One bullet of either side: an enemy's shot, a player character's shot or the player's eraser
// beam. It moves itself once a frame, tests itself against what its side may hit and reports
// through exe() when the stage should remove it. Its picture sprite is its child (owned by the
// node tree); it keeps raw pointers to that sprite and to its stage and retains nothing itself.
class Bullet : public StageObject {
 public:
  // The side of a bullet; a bullet that is never given one is an enemy shot.
  enum BulletType { ENEMY_SHOT = 0, MINE_SHOT = 1, ERASER = 2 };

  static constexpr int MAX_AGE = 1200;         // frames a plain bullet may live
  static constexpr int MULTIPLIER_STEPS = 40;  // steps on which the speed multiplier acts
  static constexpr float SPRITE_SCALE = 4.0f;  // pixel art is drawn at scale 4

  // Multiplier form: content size is the drawn size, so the hit box is half of it.
  static Bullet* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                        float multiplier, int power, StageScene* scene);
  // Acceleration form: content size is the picture's pixel size, so the hit box is an eighth
  // of the drawn size in each direction.
  static Bullet* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax,
                        float ay, int power, StageScene* scene);

  using eng::Node::init;
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float multiplier,
            int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax, float ay,
            int power, StageScene* scene);

  bool exe() override;
  // Nothing in the stage damages bullets.
  bool addDamage(int power) override;

  void setBulletType(BulletType type);
  BulletType getBulletType() const { return type; }

  using StageObject::getRad;
  // Angle in radians from this bullet towards the main character.
  float getRad() const;
  // True once the hit box no longer meets the play window.
  bool checkVisible() const;
  // The side's collision test; true when the bullet is used up.
  bool checkCollision();

  eng::Vec2 getPos() const { return pos; }
  eng::Vec2 getVelocity() const { return eng::Vec2{vx, vy}; }
  eng::Vec2 getAcceleration() const { return eng::Vec2{ax, ay}; }
  float getMultiplier() const { return multiplier; }
  int getPower() const { return power; }
  int getAge() const { return age; }
  eng::Sprite* getSprite() const { return sprite; }
  StageScene* getScene() const { return scene; }

 protected:
  // The node takes the authoritative position.
  void placeNode();
  // Remove when off the play window, else when used up by a hit.
  bool checkRemove();
  // Turns the velocity towards the main character at the given speed.
  void aimAtPlayer(float speed);

  eng::Vec2 pos{};
  float vx = 0.0f;
  float vy = 0.0f;
  float multiplier = 0.0f;
  float ax = 0.0f;
  float ay = 0.0f;
  int power = 0;
  eng::Sprite* sprite = nullptr;
  int age = 0;
  StageScene* scene = nullptr;
  BulletType type = ENEMY_SHOT;
  bool hittable = false;

 private:
  bool setUp(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
             StageScene* scene);
  bool hitPlayer();
  bool hitEnemy();
  bool eraseEnemyBullets();
};
