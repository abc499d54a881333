#pragma once

#include "engine/core/RefVector.h"
#include "engine/scene/Layer.h"

class Snow;

// The once-per-launch cover of the first title page: a grid of large flakes and the splash
// picture, which burst and fade away to reveal the page. Later title pages get an empty layer.
// The flakes and the picture are its children; the list holds the flakes still to be started.
class SplashLayer : public eng::Layer {
 public:
  static SplashLayer* create();
  bool init() override;
  void update(float dt) override;

  static constexpr float CELL = 60.0f;
  static constexpr float FLAKE_SIZE = 2.0f;
  // Larger and more solid than the falling snow's flake, so the grid hides the page beneath.
  static constexpr const char* FLAKE_PICTURE = "splash_snow.png";

 private:
  eng::RefVector<Snow> flakes;
};
