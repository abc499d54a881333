#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "ranking/NetworkData.h"

namespace eng {
class TableView;
class TableViewCell;
}  // namespace eng

// The scrolling list of one ranking reply: one plate per row, in the server's order, with
// rank, name, score and the two character icons. It keeps its own copy of the rows and never
// changes them; the table view is its child and builds only the cells that show.
class TableScroll : public eng::Node,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate {
 public:
  static TableScroll* create(eng::Size viewSize, eng::Size cellSize,
                             std::vector<NetworkData::NtRankingUser> rows);
  using eng::Node::init;
  bool init(eng::Size viewSize, eng::Size cellSize, std::vector<NetworkData::NtRankingUser> rows);

  eng::Size cellSizeForIndex(eng::TableView* table, int index) override;
  int numberOfCells(eng::TableView* table) override;
  eng::TableViewCell* cellAtIndex(eng::TableView* table, int index) override;
  void onCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
  void onScrolled(eng::TableView* table) override;
  void onZoomed(eng::TableView* table) override;

  // Opacity cascading for the node and its whole subtree.
  static void _setCascadeOpacityEnabled(eng::Node* node, bool on);

  eng::TableView* getTableView() const { return table; }
  const std::vector<NetworkData::NtRankingUser>& getRows() const { return rows; }

  // The pictures of a row, by rank and by character; "" for a character without an icon.
  static const char* plateImage(int rank);
  static const char* characterIcon(int character);

 private:
  std::vector<NetworkData::NtRankingUser> rows;
  eng::Size cellSize;
  eng::TableView* table = nullptr;
};
