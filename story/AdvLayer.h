#pragma once

#include <string>

#include "engine/Layer.h"

// The story interpreter layer, made for one script file and ticked by its host every frame.
class AdvLayer : public eng::Layer {
 public:
  static AdvLayer* create(std::string scriptName);
  bool init(std::string scriptName);

  // One tick of the story; true while it goes on.
  bool advUpdate(float dt);

  const std::string& getScriptName() const { return scriptName; }

 private:
  std::string scriptName;
};
