#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "foundation/widgets/TapSprite.h"

namespace eng {
class Event;
class Node;
class Touch;
}  // namespace eng

// A page of the menu scene. The scene owns the one touch listener of the menus and hands the
// page the touches that began on it while it took input; a page switch runs the four hooks
// below. Each page keeps a raw pointer to its menu scene, which owns it. The base lies with the
// scene and dialog bases because the ranking page, which the menus build on, derives from it.
class MenuLayer : public eng::Layer {
 public:
  bool init() override;

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  // The page's answer to the platform back key while it is in front.
  virtual void back() = 0;
  // Run when the page starts to come to the front / when its fade-in has finished.
  virtual void showAnimationStart();
  virtual void showAnimationEnd();
  // Run when another page starts to come in over it / 0.3 s after it lost the front.
  virtual void hideAnimationStart();
  virtual void hideAnimationEnd();

  // Whether the page's own controls may act now: it is its menu scene's page in front and no
  // dialog of its own lies over it.
  virtual bool isTakingInput() const;

  // Opacity cascading for the node and its whole subtree, so a page's fade reaches every part.
  static void _setCascadeOpacityEnabled(eng::Node* node, bool on);

 protected:
  // A tap button's release callback that acts only while the page takes input. Tap buttons call
  // back a frame after the release, when another button of the same frame may already have
  // switched the page or opened a dialog; the late one is then dropped.
  TapSprite::Callback whileTakingInput(std::function<void()> action);
};
