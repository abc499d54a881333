/*
 * Base of the dialogs: blocks touches for whatever lies beneath and spreads opacity cascading
 * through a node tree.
 */
#include "foundation/ModalLayer.h"

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"

bool ModalLayer::init() {
  // A derived init must call this one, or the dialog has no touch listener.
  if (!eng::Layer::init()) return false;

  listener = eng::TouchListener::create();
  listener->setSwallowTouches(true);
  // Every touch is taken, wherever it lands, so nothing under the dialog reacts.
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  eng::InputDispatcher::getInstance()->addListener(listener, this);
  return true;
}

void ModalLayer::back() {
  eng::logf("ModalLayer", "base back");
}

void ModalLayer::_setCascadeOpacityEnabled(eng::Node* node, bool on) {
  if (node == nullptr) return;
  node->setCascadeOpacityEnabled(on);
  // Reaches only the children present now; nodes added later need another call.
  for (eng::Node* child : node->getChildren()) _setCascadeOpacityEnabled(child, on);
}
