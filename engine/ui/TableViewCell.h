#pragma once

#include "engine/scene/Node.h"

// One row of a TableView. The data source builds it and fills it with its own nodes; the table
// positions it, owns it while it is visible and releases it when it scrolls away.
namespace eng {

class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  bool init() override;

  int getIdx() const { return index; }
  void setIdx(int row) { index = row; }

 private:
  int index = -1;
};

}  // namespace eng
