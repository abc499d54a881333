#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "foundation/ModalLayer.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng

// The pause window: a darkened frame with a resume and a title button. It keeps no pointer to the
// stage; the stage hands it the two callbacks. Hidden, it lets touches through to the stage.
class PauseLayer : public ModalLayer {
 public:
  using Callback = std::function<void(eng::Ref*)>;

  static PauseLayer* create(Callback resume, Callback title);
  using ModalLayer::init;
  bool init(Callback resume, Callback title);

  void show();
  void hide();
  void back() override;

  // Where the two buttons lie on the screen.
  eng::Vec2 getResumePosition() const;
  eng::Vec2 getTitlePosition() const;

 private:
  Callback onResume;
  Callback onTitle;
  eng::Node* resumeItem = nullptr;
  eng::Node* titleItem = nullptr;
};
