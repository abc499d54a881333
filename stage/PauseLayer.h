#pragma once

#include <functional>

#include "foundation/ModalLayer.h"

namespace eng {
class Ref;
}

// The pause window: a darkened frame with a resume and a title button. It keeps no pointer to the
// stage; the stage hands it the two callbacks. Hidden, it lets touches through to the stage.
class PauseLayer : public ModalLayer {
 public:
  using Callback = std::function<void(eng::Ref*)>;

  static PauseLayer* create(Callback resume, Callback title);
  bool init(Callback resume, Callback title);

  void show();
  void hide();
  void back() override;

 private:
  Callback onResume;
  Callback onTitle;
};
