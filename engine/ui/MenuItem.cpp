/*
 * Keeps an item's enabled and held flags, calls updateImages() whenever either is set, and runs
 * the callback only while the item is enabled.
 */
#include "engine/ui/MenuItem.h"

namespace eng {

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2{0.5f, 0.5f});
  return true;
}

void MenuItem::activate() {
  if (!enabled || !callback) return;
  // The callback may remove the item or replace its own callback.
  RefPtr<MenuItem> keep(this);
  Callback run = callback;
  run(this);
}

void MenuItem::selected() {
  highlighted = true;
  updateImages();
}

void MenuItem::unselected() {
  highlighted = false;
  updateImages();
}

void MenuItem::setEnabled(bool on) {
  enabled = on;
  updateImages();
}

bool MenuItem::containsWorldPoint(Vec2 point) {
  Vec2 local = convertToNodeSpace(point);
  Size size = getContentSize();
  // The edges count as inside: a width of 40 takes x from 0 to 40.
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace eng
