#pragma once

// What a TableView tells its owner: a tap on a cell, and every change of the scroll position.
// The table never zooms; onZoomed exists for owners that implement the whole interface.
namespace eng {

class TableView;
class TableViewCell;

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void onCellTouched(TableView* table, TableViewCell* cell) {}
  virtual void onScrolled(TableView* table) {}
  virtual void onZoomed(TableView* table) {}
};

}  // namespace eng
