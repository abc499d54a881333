#pragma once

#include "foundation/ModalLayer.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng
class StageScene;

// The overlay laid over the stage once it is cleared. After its intro it arms, and the first tap
// opens the result screen and removes the overlay. The stage is unowned.
class StageClearLayer : public ModalLayer {
 public:
  static StageClearLayer* create(StageScene* stage);
  using ModalLayer::init;
  bool init(StageScene* stage);

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void back() override;

  bool isArmed() const { return armed; }

 private:
  void arm();

  StageScene* stage = nullptr;
  bool armed = false;
};
