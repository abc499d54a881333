#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"
#include "story/TypedMessage.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class WaitAnimation;

// The framed story window ("adv"): a place window with a title at the top, a message window with
// the speaker's name at the bottom, a face picture behind it, typewriter text with "@n" breaks
// and "@w" pauses, a skip button that ends the story and a wait indicator. Every part is a child
// of the window; the window keeps raw pointers to them and retains its line labels.
class ADVMessage : public TypedMessage {
 public:
  static ADVMessage* create();
  bool init() override;

  void addText(std::string text) override;
  void deleteText() override;
  void next() override;
  void update(float dt) override;
  void updateName(std::string name) override;
  void updatePerson(std::string file) override;
  void updateTitle(std::string title) override;

  // The parts of the window, as the player sees them.
  eng::Label* getNameLabel() const { return nameLabel; }
  eng::Label* getTitleLabel() const { return titleLabel; }
  eng::Sprite* getFace() const { return face; }
  WaitAnimation* getWaitAnimation() const { return waitAnimation; }

  static constexpr float TYPING_SPEED = 25.0f;

 private:
  void update_ANIMATION(float dt);
  void update_SKIP();

  eng::Label* nameLabel = nullptr;
  eng::Label* titleLabel = nullptr;
  eng::Sprite* face = nullptr;
  float waitTime = 0;
  eng::Vec2 textOrigin;
  WaitAnimation* waitAnimation = nullptr;
};
