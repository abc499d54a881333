#pragma once

#include "engine/core/Geometry.h"

// What a TableView asks of its owner: how many rows, how big each is, and a new cell for a row.
namespace eng {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForIndex(TableView* table, int index) = 0;
  virtual int numberOfCells(TableView* table) = 0;
  // A fresh autoreleased cell for the row; the table retains it while it is shown.
  virtual TableViewCell* cellAtIndex(TableView* table, int index) = 0;
};

}  // namespace eng
