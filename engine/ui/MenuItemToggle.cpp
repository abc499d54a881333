/*
 * Swaps one child item for the next on each tap. The index names the item now attached as a child;
 * setSelectedIndex() is the one place that changes it, and it also resizes the toggle to fit. Held
 * and enabled states are passed on to the items.
 */
#include "engine/ui/MenuItemToggle.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
  return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback action, const std::vector<MenuItem*>& choices) {
  if (!MenuItem::init()) return false;
  for (MenuItem* item : choices) {
    // Nulls take no index: {a, null, b} gives b index 1.
    if (item) items.pushBack(item);
  }
  if (items.empty()) {
    logf("menu", "MenuItemToggle needs at least one item");
    return false;
  }
  setCallback(std::move(action));
  // The index is still -1, so choosing 0 counts as a change and attaches the first item.
  setSelectedIndex(0);
  return true;
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  return index >= 0 && index < getItemCount() ? items.at(index) : nullptr;
}

void MenuItemToggle::setSelectedIndex(int choice) {
  if (choice < 0 || choice >= getItemCount()) {
    logf("menu", "MenuItemToggle index %d out of range 0..%d", choice, getItemCount() - 1);
    return;
  }
  if (choice == index) return;
  // Detached without cleanup, because the item can come back on a later turn.
  if (MenuItem* old = getSelectedItem()) old->removeFromParentAndCleanup(false);
  index = choice;
  MenuItem* item = getSelectedItem();
  Size size = item->getContentSize();
  setContentSize(size);
  item->setPosition(size.width / 2, size.height / 2);
  addChild(item);
}

void MenuItemToggle::activate() {
  // The base class checks this too, but only after the index would have moved.
  if (!isEnabled()) return;
  RefPtr<MenuItemToggle> keep(this);
  // With two items, index 1 gives (1 + 1) % 2 = 0.
  setSelectedIndex((index + 1) % getItemCount());
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  // Every item, not only the shown one: a tap has just changed which one that is.
  for (MenuItem* item : items) item->unselected();
}

void MenuItemToggle::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  for (MenuItem* item : items) item->setEnabled(on);
}

}  // namespace eng
