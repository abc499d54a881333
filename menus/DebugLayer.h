#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "menus/TapButtonsLayer.h"

// A developer's dialog of text buttons that reset and log the save data, grant experience,
// unlock characters and difficulties, fill the current character's equipment, open the name
// and request forms and switch to the test scene. No screen of the game opens it; only
// development code and tests create one. Its buttons and labels are its children.
class DebugLayer : public TapButtonsLayer {
 public:
  using Action = std::function<void()>;

  static DebugLayer* create();
  bool init() override;
  void createDebugUI();
  // One button: a blank tap sprite whose press runs the action, with the text over it.
  void textButton(const std::string& text, eng::Vec2 position, Action action);

  void back() override;
};
