#pragma once

#include "foundation/BaseScene.h"

namespace eng {
class Scene;
}

// The first scene of the game: the splash picture on a white page while the ranking client
// fetches the server's stage lists; once that request has finished, successfully or not, it
// replaces itself with the menu scene. It skips the base scene's set-up, so it has no side
// banner and ignores the back key.
class SplashScene : public BaseScene {
 public:
  static eng::Scene* createScene();
  static SplashScene* create();
  bool init() override;
  void update(float dt) override;
  void back() override;

  bool isStageListDone() const { return stageListDone; }

 private:
  bool stageListDone = false;
};
