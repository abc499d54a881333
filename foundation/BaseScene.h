#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
}  // namespace eng

// The layer at the root of every scene: lays the side banner over everything the scene adds,
// out to the screen's edges on every launch shape, and turns the platform back key into the
// scene's back(). The key listener belongs to the
// engine's dispatcher and goes away with the layer.
class BaseScene : public eng::Layer {
 public:
  bool init() override;
  virtual void onKeyReleased(eng::KeyCode keyCode, eng::Event* event);
  virtual void back() = 0;

  static constexpr int SIDE_BANNER_Z = 500;
};
