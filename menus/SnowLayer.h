#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Touch;
}

// The menu scene's layer of touch-down snow: every touch-down throws a small burst of flakes
// that fly apart, fade and remove themselves after a second. A plain container at the scene's
// origin; the flakes are its children.
class SnowLayer : public eng::Layer {
 public:
  static SnowLayer* create();
  SnowLayer();
  bool init() override;

  void touchSnow(eng::Touch* touch);

  int getFlakeCount() const { return count; }

 private:
  int count;
  int duration;
  int spread;
};
