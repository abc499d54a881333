#pragma once

#include "foundation/BaseScene.h"

namespace eng {
class Scene;
}
class AdvLayer;

// The scene of the opening story played before the first stage: ticks its interpreter every
// frame and, when the story ends, stores the story position and replaces itself with the stage.
// The interpreter is a child of the scene layer; the scene keeps a raw pointer to it.
class AdvScene : public BaseScene {
 public:
  // A plain scene holding one story layer.
  static eng::Scene* createScene();
  static AdvScene* create();

  bool init() override;
  void update(float dt) override;
  void back() override;

  AdvLayer* getAdvLayer() const { return advLayer; }

  static constexpr const char* OPENING_SCRIPT = "s7900.txt";

 private:
  AdvLayer* advLayer = nullptr;
};
