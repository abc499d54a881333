/*
 * Takes the visible size once, in init(); a later change of design resolution does not resize it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace eng {

Layer::Layer() = default;

Layer* Layer::create() {
  return createAutoreleased<Layer>();
}

bool Layer::init() {
  if (!Node::init()) return false;
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace eng
