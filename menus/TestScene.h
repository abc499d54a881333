#pragma once

#include "foundation/BaseScene.h"

namespace eng {
class Event;
class Scene;
class Touch;
}  // namespace eng

// An empty white scene for trying things out during development, reached only from the debug
// dialog. It takes every touch and does nothing with it, and offers no way back.
class TestScene : public BaseScene {
 public:
  static eng::Scene* createScene();
  static TestScene* create();
  bool init() override;
  void back() override;

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
};
