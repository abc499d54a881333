/*
 * Sizes the scene from the Director once, in init; later changes are not followed here.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene::Scene() = default;

Scene* Scene::create() {
  return createAutoreleased<Scene>();
}

bool Scene::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace eng
