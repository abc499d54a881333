#pragma once

#include "engine/scene/Node.h"
#include "foundation/Util.h"

// The cut-in shown when the player releases a skill: the character's picture slides in with two
// after-images over a background and a bar, holds, and slides out to the left. The stage adds it
// to its game layer; it removes itself 1.2 s after start(). Every part is a child.
class SkillAnimation : public eng::Node {
 public:
  static constexpr float LIFE = 1.2f;

  static SkillAnimation* create(Util::PLAYER character);
  using eng::Node::init;
  bool init(Util::PLAYER character);

  void start();

  // The node holding "bg", "eye" and "bar".
  eng::Node* getContainer() const { return container; }

 private:
  eng::Node* container = nullptr;
};
