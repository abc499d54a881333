/*
 * Scrolls a column of rows by moving a container inside a clipper, and builds cells just for the
 * rows in view. reloadData() caches row heights and starts, from which the offset limits and cell
 * positions are computed. Drags go through moveBy(), and after release update() glides or springs
 * back frame by frame; both end in applyOffset(), which moves the container, lays out the cells
 * and tells the delegate. The settling flag marks motion after a touch, and velocity is in units
 * per frame.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// A touch that moves less than this stays a tap on a cell.
constexpr float kDragThreshold = 8;
// Past either end a drag moves the list by this share of the finger's movement.
constexpr float kOverpullResistance = 0.5f;
// Per frame: the release speed decays by this factor, an overpull closes by this share.
constexpr float kFriction = 0.9f;
constexpr float kSpringBack = 0.25f;
// Doubles as a distance: an overpull with a smaller gap closes in one step.
constexpr float kRestSpeed = 0.5f;

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  return createAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& size) {
  if (!Node::init()) return false;
  viewSize = size;
  setContentSize(size);
  dataSourcePtr.reset(dataSource);

  clipper = ClippingRectangleNode::create(Rect{Vec2{0, 0}, size});
  addChild(clipper);
  container = Node::create();
  container->setAnchorPoint(Vec2{0, 0});
  clipper->addChild(container);

  listener = TouchListener::create();
  // The list only drags; touches go on to the screen's own handling as well.
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
  InputDispatcher::getInstance()->addListener(listener.get(), this);
  scheduleUpdate();
  reloadData();
  return true;
}

TableViewDataSource* TableView::dataSource() const {
  return dataSourcePtr.get();
}

TableViewDelegate* TableView::delegate() const {
  return delegatePtr.get();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  delegatePtr.reset(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
  if (order == fillOrder) return;
  fillOrder = order;
  reloadData();
}

void TableView::reloadData() {
  for (auto& [index, cell] : cells) cell->removeFromParent();
  cells.clear();
  heights.clear();
  starts.clear();
  contentHeight = 0;
  TableViewDataSource* source = dataSource();
  int count = source ? source->numberOfCells(this) : 0;
  if (count < 0) {
    logf("table", "data source reports %d cells; showing none", count);
    count = 0;
  }
  for (int i = 0; i < count; ++i) {
    // A negative height counts as 0, and a row of height 0 keeps its index but gets no cell.
    float h = std::max(0.0f, source->cellSizeForIndex(this, i).height);
    starts.push_back(contentHeight);
    heights.push_back(h);
    // Heights 40, 60 and 50 give starts 0, 40 and 100 and a content height of 150.
    contentHeight += h;
  }
  container->setContentSize(Size{viewSize.width, contentHeight});
  velocity = 0;
  settling = false;
  // The list starts at its first row: at the top when filled top-down.
  offset = fillOrder == FillOrder::TopDown ? getMinOffset() : getMaxOffset();
  container->setPosition(0, offset);
  layoutCells();
}

// With a view of 300 and content of 500 the gap is -200, so the offset runs from -200 (top of the
// content in view) to 0 (bottom in view). With content of 100 the gap is 200: top-down, both
// limits become 200 and pin the short list to the top; bottom-up, both are 0.
float TableView::getMinOffset() const {
  float gap = viewSize.height - contentHeight;
  return fillOrder == FillOrder::TopDown ? gap : std::min(0.0f, gap);
}

float TableView::getMaxOffset() const {
  float gap = viewSize.height - contentHeight;
  return fillOrder == FillOrder::TopDown ? std::max(0.0f, gap) : 0.0f;
}

// Positions grow upwards. With heights 40 and 60, top-down puts row 0 at 60 and row 1 at 0;
// bottom-up puts them at 0 and 40.
float TableView::cellY(int index) const {
  if (fillOrder == FillOrder::BottomUp) return starts[index];
  return contentHeight - starts[index] - heights[index];
}

void TableView::setContentOffset(float value) {
  applyOffset(std::clamp(value, getMinOffset(), getMaxOffset()));
}

void TableView::applyOffset(float value) {
  if (value == offset) return;
  offset = value;
  container->setPosition(0, offset);
  layoutCells();
  // Keeps the table alive if the delegate releases it in the callback.
  RefPtr<TableView> keep(this);
  if (TableViewDelegate* d = delegate()) d->onScrolled(this);
}

void TableView::layoutCells() {
  // The view shows container heights from -offset to -offset + view height.
  float bottom = -offset;
  float top = bottom + viewSize.height;
  std::vector<int> wanted;
  for (int i = 0; i < static_cast<int>(heights.size()); ++i) {
    float y = cellY(i);
    // Strict comparisons leave out a row that merely touches an edge of the view.
    if (heights[i] > 0 && y < top && y + heights[i] > bottom) wanted.push_back(i);
  }
  for (auto it = cells.begin(); it != cells.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
      it->second->removeFromParent();
      it = cells.erase(it);
    } else {
      ++it;
    }
  }
  TableViewDataSource* source = dataSource();
  if (!source) return;
  for (int i : wanted) {
    // A cell already built keeps its place: row positions change only in reloadData(), which drops
    // all cells first.
    if (cells.count(i)) continue;
    TableViewCell* cell = source->cellAtIndex(this, i);
    if (!cell) {
      logf("table", "data source gave no cell for row %d", i);
      // Nothing is stored for the row, so the next layout asks for it again.
      continue;
    }
    cell->setIdx(i);
    cell->setAnchorPoint(Vec2{0, 0});
    cell->setPosition(0, cellY(i));
    container->addChild(cell);
    cells[i] = cell;
  }
}

TableViewCell* TableView::cellAtIndex(int index) const {
  auto it = cells.find(index);
  return it == cells.end() ? nullptr : it->second;
}

std::vector<int> TableView::getShownIndices() const {
  std::vector<int> out;
  for (auto& [index, cell] : cells) out.push_back(index);
  return out;
}

bool TableView::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool TableView::touchBegan(Touch* touch, Event*) {
  if (touchId >= 0 && listener->hasClaimed(touchId)) return false;
  if (!isShownOnScreen()) return false;
  Vec2 local = convertToNodeSpace(touch->getLocation());
  if (local.x < 0 || local.y < 0 || local.x > viewSize.width || local.y > viewSize.height) {
    return false;
  }
  touchId = touch->getId();
  dragging = false;
  // A finger put on a gliding list stops it.
  settling = false;
  velocity = 0;
  return true;
}

void TableView::touchMoved(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  if (!dragging) {
    Vec2 start = touch->getStartLocation();
    Vec2 now = touch->getLocation();
    if (std::hypot(now.x - start.x, now.y - start.y) < kDragThreshold) return;
    // With a start at 100, now at 110 and a last delta of 4, the first move adds 6 and the one
    // further down the other 4.
    dragging = true;
    // The whole way from the start counts, so the list stays under the finger.
    moveBy(now.y - start.y - touch->getDelta().y);
  }
  // The latest delta becomes the speed at which update() glides on after release.
  velocity = touch->getDelta().y;
  moveBy(touch->getDelta().y);
}

void TableView::moveBy(float dy) {
  float next = offset + dy;
  float clamped = std::clamp(next, getMinOffset(), getMaxOffset());
  if (next == clamped) {
    applyOffset(next);
  } else if (bounceable) {
    // The whole step is halved, even the part before the end: from -2 with a limit of 0, a step of
    // 10 gives 3.
    applyOffset(offset + dy * kOverpullResistance);
  } else {
    applyOffset(clamped);
  }
}

void TableView::touchEnded(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  touchId = -1;
  if (dragging) {
    dragging = false;
    settling = true;
    return;
  }
  Vec2 local = container->convertToNodeSpace(touch->getLocation());
  for (auto& [index, cell] : cells) {
    // Half-open, so a point on the border of two rows belongs to one of them, the upper.
    if (local.y >= cellY(index) && local.y < cellY(index) + heights[index]) {
      RefPtr<TableView> keep(this);
      RefPtr<TableViewCell> keepCell(cell);
      if (TableViewDelegate* d = delegate()) d->onCellTouched(this, cell);
      // The callback may have reloaded the table and changed the map of cells, so the loop must
      // not go on.
      return;
    }
  }
}

void TableView::touchCancelled(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  touchId = -1;
  dragging = false;
  // No glide after a cancel, but settling still closes an overpull.
  velocity = 0;
  settling = true;
}

void TableView::update(float) {
  if (!settling) return;
  float target = std::clamp(offset, getMinOffset(), getMaxOffset());
  if (offset != target) {
    // Pulled past an end: spring back, a share of the gap each frame.
    velocity = 0;
    float gap = target - offset;
    // From 20 past the end the gap shrinks to 15, then 11.25, and snaps shut once below 0.5.
    applyOffset(std::fabs(gap) < kRestSpeed ? target : offset + gap * kSpringBack);
    return;
  }
  if (std::fabs(velocity) < kRestSpeed) {
    velocity = 0;
    settling = false;
    return;
  }
  float next = offset + velocity;
  float clamped = std::clamp(next, getMinOffset(), getMaxOffset());
  // With bouncing on, the step may pass the end; the next frame then starts the spring back.
  if (next != clamped && !bounceable) {
    next = clamped;
    velocity = 0;
  }
  applyOffset(next);
  // A speed of 10 goes on as 9, then 8.1, until it falls below 0.5 and the list rests.
  velocity *= kFriction;
}

}  // namespace eng
