#include "engine/ui/MenuItem.h"

namespace eng {

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2{0.5f, 0.5f});
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item or replace its own callback.
  RefPtr<MenuItem> keep(this);
  Callback callback = callback_;
  callback(this);
}

void MenuItem::selected() {
  selected_ = true;
  updateImages();
}

void MenuItem::unselected() {
  selected_ = false;
  updateImages();
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  updateImages();
}

bool MenuItem::containsWorldPoint(Vec2 point) {
  Vec2 local = convertToNodeSpace(point);
  Size size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace eng
