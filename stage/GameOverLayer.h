#pragma once

#include "foundation/ModalLayer.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng
class StageScene;

// The overlay laid over the frozen stage after the main character's fall. After its intro it
// arms, and the first tap opens the result screen and removes the overlay. The stage is unowned.
class GameOverLayer : public ModalLayer {
 public:
  static GameOverLayer* create(StageScene* stage);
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
