/*
 * Sets up table rows anchored at their lower left corner, where TableView positions them.
 */
#include "engine/ui/TableViewCell.h"

namespace eng {

TableViewCell* TableViewCell::create() {
  return createAutoreleased<TableViewCell>();
}

bool TableViewCell::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2{0, 0});
  return true;
}

}  // namespace eng
