#pragma once

#include <map>
#include <vector>

#include "engine/core/DelegatePtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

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
  using eng::Node::init;
  bool init(TableViewDataSource* dataSource, const Size& viewSize);
  void update(float dt) override;

  void setDelegate(TableViewDelegate* delegate);
  void setVerticalFillOrder(FillOrder order);
  FillOrder getVerticalFillOrder() const { return fillOrder; }
  void setBounceable(bool bounce) { bounceable = bounce; }
  bool isBounceable() const { return bounceable; }
  // Asks the data source again for the rows and shows the list from its start.
  void reloadData();

  const Size& getViewSize() const { return viewSize; }
  // Total height of all rows.
  float getContentHeight() const { return contentHeight; }
  // Vertical position of the rows' container in the view: grows as the list scrolls up.
  float getContentOffset() const { return offset; }
  void setContentOffset(float offset);
  float getMinOffset() const;
  float getMaxOffset() const;
  // The built cell of a row, or null when that row is not shown.
  TableViewCell* cellAtIndex(int index) const;
  std::vector<int> getShownIndices() const;
  Node* getContainer() const { return container; }
  TouchListener* getTouchListener() const { return listener.get(); }
  bool isDragging() const { return dragging; }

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

  Size viewSize;
  ClippingRectangleNode* clipper = nullptr;
  Node* container = nullptr;
  RefPtr<TouchListener> listener;
  DelegatePtr<TableViewDataSource> dataSourcePtr;
  DelegatePtr<TableViewDelegate> delegatePtr;
  FillOrder fillOrder = FillOrder::TopDown;
  bool bounceable = true;
  std::vector<float> heights;
  std::vector<float> starts;  // cumulative height before each row
  float contentHeight = 0;
  float offset = 0;
  std::map<int, TableViewCell*> cells;  // built cells, children of the container
  int touchId = -1;
  bool dragging = false;
  bool settling = false;
  float velocity = 0;
};

}  // namespace eng
