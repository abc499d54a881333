#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {

// A touch that moves less than this stays a tap on a cell.
constexpr float kDragThreshold = 8;
// Past either end a drag moves the list by this share of the finger's movement.
constexpr float kOverpullResistance = 0.5f;
// Per frame: the release speed decays by this factor, an overpull closes by this share.
constexpr float kFriction = 0.9f;
constexpr float kSpringBack = 0.25f;
constexpr float kRestSpeed = 0.5f;

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  return createAutoreleased<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
  if (!Node::init()) return false;
  viewSize_ = viewSize;
  setContentSize(viewSize);
  dataSource_.reset(dataSource);

  clipper_ = ClippingRectangleNode::create(Rect{Vec2{0, 0}, viewSize});
  addChild(clipper_);
  container_ = Node::create();
  container_->setAnchorPoint(Vec2{0, 0});
  clipper_->addChild(container_);

  listener_ = TouchListener::create();
  // The list only drags; touches go on to the screen's own handling as well.
  listener_->setSwallowTouches(false);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
  InputDispatcher::getInstance()->addListener(listener_.get(), this);
  scheduleUpdate();
  reloadData();
  return true;
}

TableViewDataSource* TableView::dataSource() const {
  return dataSource_.get();
}

TableViewDelegate* TableView::delegate() const {
  return delegate_.get();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
  delegate_.reset(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  reloadData();
}

void TableView::reloadData() {
  for (auto& [index, cell] : cells_) cell->removeFromParent();
  cells_.clear();
  heights_.clear();
  starts_.clear();
  contentHeight_ = 0;
  TableViewDataSource* source = dataSource();
  int count = source ? source->numberOfCells(this) : 0;
  if (count < 0) {
    logf("table", "data source reports %d cells; showing none", count);
    count = 0;
  }
  for (int i = 0; i < count; ++i) {
    float h = std::max(0.0f, source->cellSizeForIndex(this, i).height);
    starts_.push_back(contentHeight_);
    heights_.push_back(h);
    contentHeight_ += h;
  }
  container_->setContentSize(Size{viewSize_.width, contentHeight_});
  velocity_ = 0;
  settling_ = false;
  // The list starts at its first row: at the top when filled top-down.
  offset_ = fillOrder_ == FillOrder::TopDown ? getMinOffset() : getMaxOffset();
  container_->setPosition(0, offset_);
  layoutCells();
}

float TableView::getMinOffset() const {
  float gap = viewSize_.height - contentHeight_;
  return fillOrder_ == FillOrder::TopDown ? gap : std::min(0.0f, gap);
}

float TableView::getMaxOffset() const {
  float gap = viewSize_.height - contentHeight_;
  return fillOrder_ == FillOrder::TopDown ? std::max(0.0f, gap) : 0.0f;
}

float TableView::cellY(int index) const {
  if (fillOrder_ == FillOrder::BottomUp) return starts_[index];
  return contentHeight_ - starts_[index] - heights_[index];
}

void TableView::setContentOffset(float offset) {
  applyOffset(std::clamp(offset, getMinOffset(), getMaxOffset()));
}

void TableView::applyOffset(float offset) {
  if (offset == offset_) return;
  offset_ = offset;
  container_->setPosition(0, offset_);
  layoutCells();
  RefPtr<TableView> keep(this);
  if (TableViewDelegate* d = delegate()) d->onScrolled(this);
}

void TableView::layoutCells() {
  // The view shows container heights from -offset to -offset + view height.
  float bottom = -offset_;
  float top = bottom + viewSize_.height;
  std::vector<int> wanted;
  for (int i = 0; i < static_cast<int>(heights_.size()); ++i) {
    float y = cellY(i);
    if (heights_[i] > 0 && y < top && y + heights_[i] > bottom) wanted.push_back(i);
  }
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
      it->second->removeFromParent();
      it = cells_.erase(it);
    } else {
      ++it;
    }
  }
  TableViewDataSource* source = dataSource();
  if (!source) return;
  for (int i : wanted) {
    if (cells_.count(i)) continue;
    TableViewCell* cell = source->cellAtIndex(this, i);
    if (!cell) {
      logf("table", "data source gave no cell for row %d", i);
      continue;
    }
    cell->setIdx(i);
    cell->setAnchorPoint(Vec2{0, 0});
    cell->setPosition(0, cellY(i));
    container_->addChild(cell);
    cells_[i] = cell;
  }
}

TableViewCell* TableView::cellAtIndex(int index) const {
  auto it = cells_.find(index);
  return it == cells_.end() ? nullptr : it->second;
}

std::vector<int> TableView::getShownIndices() const {
  std::vector<int> out;
  for (auto& [index, cell] : cells_) out.push_back(index);
  return out;
}

bool TableView::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool TableView::touchBegan(Touch* touch, Event*) {
  if (touchId_ >= 0 && listener_->hasClaimed(touchId_)) return false;
  if (!isShownOnScreen()) return false;
  Vec2 local = convertToNodeSpace(touch->getLocation());
  if (local.x < 0 || local.y < 0 || local.x > viewSize_.width || local.y > viewSize_.height) {
    return false;
  }
  touchId_ = touch->getId();
  dragging_ = false;
  settling_ = false;
  velocity_ = 0;
  return true;
}

void TableView::touchMoved(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  if (!dragging_) {
    Vec2 start = touch->getStartLocation();
    Vec2 now = touch->getLocation();
    if (std::hypot(now.x - start.x, now.y - start.y) < kDragThreshold) return;
    dragging_ = true;
    // The whole way from the start counts, so the list stays under the finger.
    moveBy(now.y - start.y - touch->getDelta().y);
  }
  velocity_ = touch->getDelta().y;
  moveBy(touch->getDelta().y);
}

void TableView::moveBy(float dy) {
  float next = offset_ + dy;
  float clamped = std::clamp(next, getMinOffset(), getMaxOffset());
  if (next == clamped) {
    applyOffset(next);
  } else if (bounceable_) {
    applyOffset(offset_ + dy * kOverpullResistance);
  } else {
    applyOffset(clamped);
  }
}

void TableView::touchEnded(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  touchId_ = -1;
  if (dragging_) {
    dragging_ = false;
    settling_ = true;
    return;
  }
  Vec2 local = container_->convertToNodeSpace(touch->getLocation());
  for (auto& [index, cell] : cells_) {
    if (local.y >= cellY(index) && local.y < cellY(index) + heights_[index]) {
      RefPtr<TableView> keep(this);
      RefPtr<TableViewCell> keepCell(cell);
      if (TableViewDelegate* d = delegate()) d->onCellTouched(this, cell);
      return;
    }
  }
}

void TableView::touchCancelled(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  touchId_ = -1;
  dragging_ = false;
  velocity_ = 0;
  settling_ = true;
}

void TableView::update(float) {
  if (!settling_) return;
  float target = std::clamp(offset_, getMinOffset(), getMaxOffset());
  if (offset_ != target) {
    // Pulled past an end: spring back, a share of the gap each frame.
    velocity_ = 0;
    float gap = target - offset_;
    applyOffset(std::fabs(gap) < kRestSpeed ? target : offset_ + gap * kSpringBack);
    return;
  }
  if (std::fabs(velocity_) < kRestSpeed) {
    velocity_ = 0;
    settling_ = false;
    return;
  }
  float next = offset_ + velocity_;
  float clamped = std::clamp(next, getMinOffset(), getMaxOffset());
  if (next != clamped && !bounceable_) {
    next = clamped;
    velocity_ = 0;
  }
  applyOffset(next);
  velocity_ *= kFriction;
}

}  // namespace eng
