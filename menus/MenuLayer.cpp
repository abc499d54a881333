/*
 * Gives menu pages neutral defaults: touches are accepted and ignored and the animation hooks do
 * nothing, so a page overrides just what it needs.
 */
#include "menus/MenuLayer.h"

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

// Forwards to ModalLayer so pages and dialogs share one implementation.
void MenuLayer::_setCascadeOpacityEnabled(eng::Node* node, bool on) {
  ModalLayer::_setCascadeOpacityEnabled(node, on);
}
