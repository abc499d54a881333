/*
 * Gives menu pages default touch and animation hooks that do nothing, and the test by which their
 * buttons decide whether a tap still counts.
 */
#include "foundation/MenuLayer.h"

#include "foundation/MenuPageHost.h"
#include "foundation/ModalLayer.h"

bool MenuLayer::init() {
  return eng::Layer::init();
}

bool MenuLayer::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}
void MenuLayer::onTouchMoved(eng::Touch*, eng::Event*) {}
void MenuLayer::onTouchEnded(eng::Touch*, eng::Event*) {}
void MenuLayer::onTouchCancelled(eng::Touch*, eng::Event*) {}

void MenuLayer::showAnimationStart() {}
void MenuLayer::showAnimationEnd() {}
void MenuLayer::hideAnimationStart() {}
void MenuLayer::hideAnimationEnd() {}

// A page whose parent is not a MenuPageHost takes no input. Only direct children are searched for
// a dialog, so one nested deeper does not block the page.
bool MenuLayer::isTakingInput() const {
  const auto* scene = dynamic_cast<const MenuPageHost*>(getParent());
  if (scene == nullptr || !scene->isInFront(this)) return false;
  for (const eng::Node* child : getChildren()) {
    if (dynamic_cast<const ModalLayer*>(child) != nullptr) return false;
  }
  return true;
}

TapSprite::Callback MenuLayer::whileTakingInput(std::function<void()> action) {
  // The test runs at the call, not when the callback is made. It captures the raw page pointer, so
  // the page must outlive it.
  return [this, action = std::move(action)](eng::Ref*) {
    if (isTakingInput()) action();
  };
}

void MenuLayer::_setCascadeOpacityEnabled(eng::Node* node, bool on) {
  ModalLayer::_setCascadeOpacityEnabled(node, on);
}
