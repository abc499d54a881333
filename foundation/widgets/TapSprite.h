#pragma once

#include <climits>
#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// The standard push button: a sprite with a normal and an optional pressed picture and
// callbacks on press and on release inside. It never listens itself: the owning screen hands
// it every touch phase. It follows one touch at a time, the one that last began inside it, and
// runs its callbacks at its next action step, never inside the touch handler.
class TapSprite : public eng::Sprite {
 public:
  using Callback = std::function<void(eng::Ref*)>;

  static constexpr int NO_TOUCH = INT_MAX;

  static TapSprite* create(const std::string& normal);
  static TapSprite* create(const std::string& normal, const std::string& pressed);

  virtual bool initWithFiles(const std::string& normal, const std::string& pressed);

  void setBeganCallback(const Callback& callback);
  void setEndedCallback(const Callback& callback);

  // New normal picture; the pressed one and the pressed flag stay.
  void setTexture(const std::string& normal) override;
  void setTexture(const std::string& normal, const std::string& pressed);
  using eng::Sprite::setTexture;

  // The box in the parent's coordinates, centred on the position, in whole points.
  eng::Rect getRect() const;

  // Each returns true when the button took the touch phase as its own.
  virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
  virtual bool touchMoved(eng::Touch* touch, eng::Event* event);
  virtual bool touchEnded(eng::Touch* touch, eng::Event* event);
  // Ends the press without the release callback and lets go of the touch.
  virtual bool touchCancelled(eng::Touch* touch, eng::Event* event);
  virtual void beganAnimation();
  virtual void endedAnimation();

  bool isPressed() const { return pressed; }
  int getOwnedTouchId() const { return ownedTouchId; }

 private:
  bool isInside(eng::Touch* touch) const;
  void runLater(const Callback& callback);

  bool pressed = false;
  Callback beganCallback;
  Callback endedCallback;
  std::string normalImage;
  std::string pressedImage;
  int ownedTouchId = NO_TOUCH;
};
