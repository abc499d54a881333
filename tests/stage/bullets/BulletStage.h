#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "foundation/Util.h"
#include "stage/StageFixture.h"
#include "stage/actors/Bullet.h"
#include "stage/bullets/TestEnemy.h"
#include "stage/bullets/TestShooter.h"

// A stage test for bullets, weapon patterns and the support character: a real stage built for a
// chosen line-up but never run by the director, so a test steps by hand only the actors it looks
// at; enemies and a shooter of the test's own are put into it.
class BulletStage : public StageFixture {
 protected:
  void TearDown() override;

  // Builds the stage (replacing one built before) with main character `main` and support
  // `support` holding the given equipment; every level unset (0). The stage is then `stage`.
  void buildStage(Util::PLAYER main = Util::PLAYER_NAR, Util::PLAYER support = Util::PLAYER_ERI,
                  std::vector<Util::BULLET_TYPE> supportEquipment = {});

  eng::Rect window() const;
  // A spot well inside the play window and well away from the main character.
  eng::Vec2 openSpot() const;

  hvtest::TestEnemy* addEnemy(eng::Vec2 at, eng::Size size, bool accepts = true);
  hvtest::TestShooter* addShooter(eng::Vec2 at);
  // A shooter low in the middle of the play window, where every pattern's shots stay inside.
  hvtest::TestShooter* addShooter();
  // Puts an enemy bullet straight into the stage's enemy-bullet list.
  void addEnemyBulletNow(Bullet* bullet);
  // The player bullets handed over since the last call, taken off the stage.
  std::vector<eng::RefPtr<Bullet>> takeShots();

 private:
  eng::RefPtr<StageScene> built;
};

namespace hvtest {

// A plain unscaled sprite of the given pixel size.
eng::Sprite* square(float side);

}  // namespace hvtest
