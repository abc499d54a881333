#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

// A menu item that cycles through several items (two for an on/off button). A tap first moves
// to the next item, then calls back, so the callback sees the new selected index. Only the
// selected item is a child; the toggle retains all of them.
namespace eng {

class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
  using eng::MenuItem::init;
  bool init(Callback callback, const std::vector<MenuItem*>& items);

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  void setSelectedIndex(int index);
  int getSelectedIndex() const { return index; }
  MenuItem* getSelectedItem() const;
  int getItemCount() const { return static_cast<int>(items.size()); }

 private:
  RefVector<MenuItem> items;
  int index = -1;
};

}  // namespace eng
