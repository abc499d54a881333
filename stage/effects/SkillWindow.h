#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// The banner at the top of the play window showing an attack or skill name for a number of
// frames. Its picture, flash copy and label are children; the stage counts it down with exe().
class SkillWindow : public eng::Node {
 public:
  static SkillWindow* create(std::string picture);
  using eng::Node::init;
  bool init(std::string picture);

  void show(std::string text, int frames);
  void startAnimation();
  void endAnimation();
  // One frame of the countdown; the closing starts when it reaches exactly 0.
  void exe();

  int getFramesLeft() const { return framesLeft; }
  eng::Label* getLabel() const { return label; }
  eng::Sprite* getBack() const { return back; }

 private:
  eng::Label* label = nullptr;
  eng::Sprite* back = nullptr;
  eng::Sprite* flash = nullptr;
  int framesLeft = 0;
};
