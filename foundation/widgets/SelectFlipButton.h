#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "foundation/widgets/FlipState.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

// The card of the difficulty pickers: the same six-state turn as the flip button, but it never
// turns by itself; its owner drives its cards as a radio group, the chosen card on its back.
// The card sprite is its only child.
class SelectFlipButton : public eng::Node {
 public:
  using Callback = std::function<void()>;

  static constexpr float HALF_TURN = 0.2f;

  // Null when the front picture cannot be loaded.
  static SelectFlipButton* create(const std::string& front, const std::string& back);
  using eng::Node::init;
  bool init(const std::string& front, const std::string& back);

  void setCallback(const Callback& callback);
  void flipBackAnimation();
  void flipFrontAnimation();
  // The back (or front) picture at once, without a turn.
  void flipBack();
  void flipFront();
  eng::Rect getRect() const;
  // Inside: runs the callback at once and returns true; outside: false.
  bool onTouch(eng::Touch* touch, eng::Event* event);

  FlipState getState() const { return state; }
  eng::Sprite* getCard() const { return card; }

 private:
  eng::Sprite* card = nullptr;
  Callback callback;
  std::string frontImage;
  std::string backImage;
  FlipState state = FRONT;
};
