#pragma once

#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"

// The touch listener of a full-screen scene: it swallows every touch and hands each phase,
// cancel included, to the scene's own handlers. The dispatcher owns the listener; it goes
// away with the scene it is registered on.
class SceneTouches {
 public:
  template <class Scene>
  static void listen(Scene* scene);
};

template <class Scene>
void SceneTouches::listen(Scene* scene) {
  eng::TouchListener* listener = eng::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [scene](eng::Touch* touch, eng::Event* event) {
    return scene->onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [scene](eng::Touch* touch, eng::Event* event) {
    scene->onTouchMoved(touch, event);
  };
  listener->onTouchEnded = [scene](eng::Touch* touch, eng::Event* event) {
    scene->onTouchEnded(touch, event);
  };
  listener->onTouchCancelled = [scene](eng::Touch* touch, eng::Event* event) {
    scene->onTouchCancelled(touch, event);
  };
  eng::InputDispatcher::getInstance()->addListener(listener, scene);
}
