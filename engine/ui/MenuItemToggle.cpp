#include "engine/ui/MenuItemToggle.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
  return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items) {
  if (!MenuItem::init()) return false;
  for (MenuItem* item : items) {
    if (item) items_.pushBack(item);
  }
  if (items_.empty()) {
    logf("menu", "MenuItemToggle needs at least one item");
    return false;
  }
  setCallback(std::move(callback));
  setSelectedIndex(0);
  return true;
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  return index_ >= 0 && index_ < getItemCount() ? items_.at(index_) : nullptr;
}

void MenuItemToggle::setSelectedIndex(int index) {
  if (index < 0 || index >= getItemCount()) {
    logf("menu", "MenuItemToggle index %d out of range 0..%d", index, getItemCount() - 1);
    return;
  }
  if (index == index_) return;
  if (MenuItem* old = getSelectedItem()) old->removeFromParentAndCleanup(false);
  index_ = index;
  MenuItem* item = getSelectedItem();
  Size size = item->getContentSize();
  setContentSize(size);
  item->setPosition(size.width / 2, size.height / 2);
  addChild(item);
}

void MenuItemToggle::activate() {
  if (!isEnabled()) return;
  RefPtr<MenuItemToggle> keep(this);
  setSelectedIndex((index_ + 1) % getItemCount());
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  // Every item, not only the shown one: a tap has just changed which one that is.
  for (MenuItem* item : items_) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace eng
