#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// The glow behind the skill or heart button while its gauge is full: a blink and a swelling
// ring. The two sprites are children; the node keeps its own reference to each endless action
// so that every start replays the same loops from their beginning.
class FullAnimation : public eng::Node {
 public:
  static FullAnimation* create(std::string picture);
  using eng::Node::init;
  bool init(std::string picture);
  ~FullAnimation() override;

  void start();  // nothing when already running
  void stop();   // hides both sprites

  bool isRunning() const { return running; }
  const std::vector<eng::Sprite*>& getSprites() const { return sprites; }

 private:
  std::vector<eng::Sprite*> sprites;
  std::vector<eng::Action*> actions;
  bool running = false;
};
