#pragma once

#include <map>
#include <vector>

#include "engine/core/DelegatePtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "engine/input/TouchListener.h"

// A vertically scrolling list clipped to its view size. Only the cells that show are built
// (asked of the data source) and kept; a cell scrolled out of view is released. A touch that
// begins inside the view drags the list; with bouncing on, the list may be pulled past its
// ends and springs back. The data source and the delegate are not owned.
namespace eng {

class ClippingRectangleNode;
class Event;
class Touch;

class TableView : public Node {
 public:
  enum class FillOrder { TopDown, BottomUp };

  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
  bool init(TableViewDataSource* dataSource, const Size& viewSize);
  void update(float dt) override;

  void setDelegate(TableViewDelegate* delegate);
  void setVerticalFillOrder(FillOrder order);
  FillOrder getVerticalFillOrder() const { return fillOrder_; }
  void setBounceable(bool bounce) { bounceable_ = bounce; }
  bool isBounceable() const { return bounceable_; }
  // Asks the data source again for the rows and shows the list from its start.
  void reloadData();

  const Size& getViewSize() const { return viewSize_; }
  // Total height of all rows.
  float getContentHeight() const { return contentHeight_; }
  // Vertical position of the rows' container in the view: grows as the list scrolls up.
  float getContentOffset() const { return offset_; }
  void setContentOffset(float offset);
  float getMinOffset() const;
  float getMaxOffset() const;
  // The built cell of a row, or null when that row is not shown.
  TableViewCell* cellAtIndex(int index) const;
  std::vector<int> getShownIndices() const;
  Node* getContainer() const { return container_; }
  TouchListener* getTouchListener() const { return listener_.get(); }
  bool isDragging() const { return dragging_; }

 private:
  bool touchBegan(Touch* touch, Event* event);
  void touchMoved(Touch* touch, Event* event);
  void touchEnded(Touch* touch, Event* event);
  void touchCancelled(Touch* touch, Event* event);
  void moveBy(float dy);
  void applyOffset(float offset);
  void layoutCells();
  float cellY(int index) const;
  bool isShownOnScreen() const;
  TableViewDataSource* dataSource() const;
  TableViewDelegate* delegate() const;

  Size viewSize_;
  ClippingRectangleNode* clipper_ = nullptr;
  Node* container_ = nullptr;
  RefPtr<TouchListener> listener_;
  DelegatePtr<TableViewDataSource> dataSource_;
  DelegatePtr<TableViewDelegate> delegate_;
  FillOrder fillOrder_ = FillOrder::TopDown;
  bool bounceable_ = true;
  std::vector<float> heights_;
  std::vector<float> starts_;  // cumulative height before each row
  float contentHeight_ = 0;
  float offset_ = 0;
  std::map<int, TableViewCell*> cells_;  // built cells, children of the container
  int touchId_ = -1;
  bool dragging_ = false;
  bool settling_ = false;
  float velocity_ = 0;
};

}  // namespace eng
