// A headless stage for the bullet, pattern and support tests: a real StageScene built over a
// scratch save, test enemies that record their hits, and a bare shooter that runs the weapon
// table with a tick, position and flags set by the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/PlayerBullet.h"
#include "stage/actors/StageObject.h"

namespace hvtest {

// An enemy stand-in: a box of the given size that never moves and answers hits as told.
class TestEnemy : public StageObject {
 public:
  static TestEnemy* create(eng::Vec2 at, eng::Size size, bool accepts);
  using eng::Node::init;
  bool init(eng::Vec2 at, eng::Size size, bool accepts);
  bool exe() override { return false; }
  bool addDamage(int power) override;

  bool accepts = true;
  int hits = 0;
  int damage = 0;
};

// Runs weapon-table members on demand; exe() steps its frame counter like any character.
class TestShooter : public PlayerBullet {
 public:
  static TestShooter* create(StageScene* scene, eng::Vec2 at);
  using eng::Node::init;
  bool init(StageScene* scene, eng::Vec2 at);

  bool addDamage(int) override { return true; }
  void exeAction() override;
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
  void moveTo(eng::Vec2 at);
  // A body strip, so that the skill cells can be seen.
  void giveBody(const char* strip, int cellSize);

  // What exeAction() runs on each tick.
  std::function<void(TestShooter&)> onTick;
};

// The file name of the picture a sprite shows; "" for none.
std::string pictureOf(const eng::Sprite* sprite);

class StageTestbed {
 public:
  // Main character `main`, support `support` with the given equipment; every level unset (0).
  explicit StageTestbed(Util::PLAYER main = Util::PLAYER_NAR,
                        Util::PLAYER support = Util::PLAYER_ERI,
                        std::vector<Util::BULLET_TYPE> supportEquipment = {});
  ~StageTestbed();
  StageTestbed(const StageTestbed&) = delete;
  StageTestbed& operator=(const StageTestbed&) = delete;

  StageScene* scene() const { return stage.get(); }
  eng::Rect window() const;
  // A spot well inside the play window and well away from the main character.
  eng::Vec2 openSpot() const;

  TestEnemy* addEnemy(eng::Vec2 at, eng::Size size, bool accepts = true);
  TestShooter* addShooter(eng::Vec2 at);
  // Puts an enemy bullet straight into the stage's enemy-bullet list.
  void addEnemyBulletNow(Bullet* bullet);
  // The player bullets handed over since the last call, taken off the stage.
  std::vector<eng::RefPtr<Bullet>> takeShots();
  // A plain unscaled sprite of the given pixel size.
  static eng::Sprite* square(float side);

 private:
  std::string dataDir;
  std::string savedDataDir;
  std::vector<std::string> savedSearchPaths;
  eng::RefPtr<StageScene> stage;
};

}  // namespace hvtest
