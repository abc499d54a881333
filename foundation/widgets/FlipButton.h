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

// A two-sided card button (the title page's menu cards, the selection page's start card):
// touching turns it to its back, sliding off turns it to its front again, lifting on it runs
// its callback. It looks at no touch id: every touch the owner hands it acts on it, so an owner
// that wants a rule about which touches count applies it before handing them on. The card
// sprite is its only child.
class FlipButton : public eng::Node {
 public:
  using Callback = std::function<void()>;

  static constexpr float BACK_HALF_TURN = 0.08f;
  static constexpr float FRONT_HALF_TURN = 0.2f;

  // Null when the front picture cannot be loaded.
  static FlipButton* create(const std::string& front, const std::string& back);
  using eng::Node::init;
  bool init(const std::string& front, const std::string& back);

  void setCallback(const Callback& callback);
  void flipBackAnimation();
  void flipFrontAnimation();
  // Back on its front at once, every turn stopped.
  void setDefault();
  eng::Rect getRect() const;
  // Whether the touch's point lies on the card (its edge counts as on it).
  bool isInside(eng::Touch* touch) const;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  FlipState getState() const { return state; }
  eng::Sprite* getCard() const { return card; }

 private:
  eng::Sprite* card = nullptr;
  std::string frontImage;
  std::string backImage;
  Callback callback;
  FlipState state = FRONT;
};
