/*
 * Implements the scene tree: child order, cached transforms, enter and exit, cleanup and drawing.
 * Children hold a plain pointer to their parent and are kept sorted by z and arrival, which
 * visit() and visitSubtree() rely on to put negative z behind the node itself. Actions and
 * schedules are passed to the Director's ActionManager and Scheduler. Callbacks may change the
 * tree while it is being walked, so the enter, exit, cleanup and visitor walks go over copies of
 * the child list, and several methods hold a reference to the node they work on.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {

// One counter for all nodes, so a later insertion has a higher number whichever parent it goes to.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// 255 leaves the other factor unchanged; otherwise the result is rounded down, as in 128 * 128 /
// 255 = 64.
uint8_t mulColor(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>(a * b / 255);
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
  return createAutoreleased<Node>();
}

bool Node::init() {
  return true;
}

Node::~Node() {
  // A child can outlive this node if something else holds a reference, so its plain parent pointer
  // is cleared before the list lets go of it.
  for (Node* child : children) child->parent = nullptr;
  children.clear();
  // These tests keep a node with nothing registered from going through the Director when it is
  // destroyed.
  if (!actions.empty() || actionSlot >= 0) stopAllActions();
  if (updateSlot >= 0 || updateScheduled) unscheduleUpdate();
  if (scheduleSlot >= 0 || !schedules.empty()) unscheduleAllCallbacks();
  runCleanupCallbacks();
}

void Node::setPosition(const Vec2& value) {
  position = value;
  transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint = anchor;
  transformDirty = true;
}

void Node::setContentSize(const Size& size) {
  // An equal size returns early, so onContentSizeChanged() runs only on a real change.
  if (size == contentSize) return;
  contentSize = size;
  transformDirty = true;
  onContentSizeChanged();
}

void Node::setScale(float scale) {
  setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
  scaleX = sx;
  scaleY = sy;
  transformDirty = true;
}

void Node::setScaleX(float sx) {
  scaleX = sx;
  transformDirty = true;
}

void Node::setScaleY(float sy) {
  scaleY = sy;
  transformDirty = true;
}

void Node::setRotation(float degrees) {
  rotation = degrees;
  transformDirty = true;
}

void Node::setVisible(bool value) {
  visible = value;
}

void Node::setOpacity(uint8_t value) {
  opacity = value;
}

uint8_t Node::getDisplayedOpacity() const {
  // Climbs until a parent does not cascade. Opacity 128 under a displayed 128 shows as 64,
  // matching what visit() computes on the way down.
  if (parent && parent->cascadeOpacity) return mulColor(opacity, parent->getDisplayedOpacity());
  return opacity;
}

void Node::setColor(const Color3B& value) {
  color = value;
}

Color3B Node::getDisplayedColor() const {
  if (parent && parent->cascadeColor) {
    Color3B p = parent->getDisplayedColor();
    return Color3B(mulColor(color.r, p.r), mulColor(color.g, p.g), mulColor(color.b, p.b));
  }
  return color;
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder) return;
  if (!parent) {
    localZOrder = z;
    return;
  }
  Node* owner = parent;
  // Taking the node out of the list may drop its last reference, so it is held until it is back
  // in. Reinsertion also gives it a new arrival number, which puts it after siblings of the same
  // z. The parent stays the same, so neither onExit() nor onEnter() runs.
  RefPtr<Node> keep(this);
  owner->children.eraseObject(this);
  owner->insertChild(this, z);
}

void Node::insertChild(Node* child, int z) {
  child->localZOrder = z;
  child->orderOfArrival = nextArrival();
  // Children stay sorted by (z, arrival); the newcomer has the latest arrival, so it goes after
  // every child of the same or lower z.
  const auto& items = children.data();
  // With children at z 0, 0 and 5, a new child at z 0 goes in at index 2.
  auto it = std::upper_bound(items.begin(), items.end(), z,
                             [](int value, const Node* n) { return value < n->localZOrder; });
  children.insert(static_cast<size_t>(it - items.begin()), child);
}

void Node::sortChildren() {
  children.stableSort([](const Node* a, const Node* b) {
    if (a->localZOrder != b->localZOrder) return a->localZOrder < b->localZOrder;
    return a->orderOfArrival < b->orderOfArrival;
  });
}

void Node::addChild(Node* child) {
  addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(Node* child, int z) {
  if (!child) {
    logAt(LogLevel::Warning, "engine", "addChild: null child ignored");
    return;
  }
  if (child->parent) {
    logAt(LogLevel::Warning, "engine", "addChild: the node already has a parent; ignored");
    return;
  }
  // Climbs from this node to the root; meeting the child on the way means that adding it would
  // close a loop, and walks up or down the tree would never end.
  for (const Node* n = this; n; n = n->parent) {
    if (n == child) {
      logAt(LogLevel::Warning, "engine", "addChild: a node cannot be added below itself; ignored");
      return;
    }
  }
  insertChild(child, z);
  child->parent = this;
  // Runs last, so that onEnter() finds the node in the list with its parent set and can reach the
  // scene.
  if (running) child->onEnter();
}

void Node::addChild(Node* child, int z, int tagValue) {
  // Set before the add so that onEnter() can already read it. A child that has a parent keeps its
  // old tag, since addChild() will refuse it.
  if (child && !child->parent) child->tag = tagValue;
  addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& nameValue) {
  if (child && !child->parent) child->name = nameValue;
  addChild(child, z);
}

void Node::removeFromParentAndCleanup(bool cleanupToo) {
  if (parent) parent->removeChild(this, cleanupToo);
}

// onExit() and cleanup() run while the child is still attached, so their code can still reach the
// parent. Without cleanup, its actions and schedules stay registered, which suits a node that will
// be added again.
void Node::removeChild(Node* child, bool cleanupToo) {
  if (!child || child->parent != this) return;
  RefPtr<Node> keep(child);
  if (child->running) child->onExit();
  if (cleanupToo) child->cleanup();
  // onExit or cleanup callbacks may already have detached it.
  if (child->parent != this) return;
  child->parent = nullptr;
  children.eraseObject(child);
}

void Node::removeChildByTag(int tagValue, bool cleanupToo) {
  Node* child = getChildByTag(tagValue);
  if (child) removeChild(child, cleanupToo);
}

void Node::removeChildByName(const std::string& nameValue, bool cleanupToo) {
  Node* child = getChildByName(nameValue);
  if (child) removeChild(child, cleanupToo);
}

void Node::removeAllChildrenWithCleanup(bool cleanupToo) {
  // Each removal changes the live list, so the loop runs over a copy; removeChild() ignores a
  // child that a callback has detached in the meantime.
  RefVector<Node> old = children;
  for (Node* child : old) removeChild(child, cleanupToo);
}

Node* Node::getChildByTag(int tagValue) const {
  for (Node* child : children) {
    if (child->tag == tagValue) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& nameValue) const {
  for (Node* child : children) {
    if (child->name == nameValue) return child;
  }
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent) root = root->parent;
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize.width, contentSize.height));
}

// Rebuilt only after a setter has marked it dirty, so any new code that changes position, anchor,
// size, scale or rotation must set transformDirty too.
AffineTransform Node::getNodeToParentTransform() const {
  if (transformDirty) {
    float cosR = 1, sinR = 0;
    if (rotation != 0) {
      double radians = static_cast<double>(rotation) * M_PI / 180.0;
      cosR = static_cast<float>(std::cos(radians));
      sinR = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    // Scale, then turn clockwise (y up), then move the anchor onto the position.
    t.a = cosR * scaleX;
    // The minus sign makes positive angles turn clockwise: at 90 degrees and scale 1, the point
    // (1, 0) goes to (0, -1).
    t.b = -sinR * scaleX;
    t.c = sinR * scaleY;
    t.d = cosR * scaleY;
    float ax = anchorPoint.x * contentSize.width;
    float ay = anchorPoint.y * contentSize.height;
    // The anchor is scaled and turned first, then subtracted. For size 100 x 50, anchor (0.5,
    // 0.5), scale 2, no rotation and position (200, 100), the origin lands at (100, 50).
    t.tx = position.x - (t.a * ax + t.c * ay);
    t.ty = position.y - (t.b * ax + t.d * ay);
    localTransform = t;
    transformDirty = false;
  }
  return localTransform;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor goes on the left, so the node's own transform is applied to a point first. The
  // result is not cached, and each call climbs to the root.
  for (const Node* p = parent; p; p = p->parent) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  // Makes the point relative to the anchor: with size 100 x 50 and a centred anchor, (60, 30)
  // becomes (10, 5).
  return p - Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(
      nodePoint + Vec2(anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height));
}

Action* Node::runAction(Action* action) {
  if (!action) {
    logAt(LogLevel::Warning, "engine", "runAction: null action ignored");
    return nullptr;
  }
  Director::getInstance()->getActionManager()->addAction(action, this);
  return action;
}

void Node::stopAllActions() {
  Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // An action running on another node is left alone.
  if (action && action->getTarget() == this)
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tagValue) {
  Director::getInstance()->getActionManager()->removeActionByTag(tagValue, this);
}

Action* Node::getActionByTag(int tagValue) const {
  for (Action* action : actions) {
    if (action->getTag() == tagValue) return action;
  }
  return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  return actions.size();
}

void Node::scheduleUpdate() {
  Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool Node::isUpdateScheduled() const {
  return updateScheduled;
}

void Node::update(float dt) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), interval,
                                                    false);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  Director::getInstance()->getScheduler()->schedule(this, key, std::move(callback), delay, true);
}

void Node::unschedule(const std::string& key) {
  Director::getInstance()->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
  Director::getInstance()->getScheduler()->unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
  for (const ScheduleEntry& entry : schedules) {
    // A cancelled entry can still be in the list, so the key alone does not show that the callback
    // is scheduled.
    if (entry.key == key && !entry.cancelled) return true;
  }
  return false;
}

void Node::onEnter() {
  // Set before the children are walked, so a child added by an onEnter() callback enters through
  // addChild(). The running test below then keeps a child from entering twice, and the parent test
  // skips one that was removed meanwhile.
  running = true;
  RefVector<Node> snapshot = children;
  for (Node* child : snapshot) {
    if (child->parent == this && !child->running) child->onEnter();
  }
}

void Node::onExit() {
  // Cleared first, so a child added during the exit does not enter under a node that is leaving.
  running = false;
  RefVector<Node> snapshot = children;
  for (Node* child : snapshot) {
    if (child->parent == this && child->running) child->onExit();
  }
}

void Node::cleanup() {
  // A callback may release the last outside reference to this node, which must survive until its
  // children are done.
  RefPtr<Node> keep(this);
  stopAllActions();
  unscheduleUpdate();
  unscheduleAllCallbacks();
  runCleanupCallbacks();
  // Copied after this node's own callbacks have run, so children they removed are not visited.
  // Nothing is detached here; that is left to removeChild().
  RefVector<Node> snapshot = children;
  for (Node* child : snapshot) child->cleanup();
}

int Node::addCleanupCallback(std::function<void()> callback) {
  int id = nextCleanupId++;
  cleanupCallbacks.push_back({id, std::move(callback)});
  return id;
}

void Node::removeCleanupCallback(int id) {
  cleanupCallbacks.erase(std::remove_if(cleanupCallbacks.begin(), cleanupCallbacks.end(),
                                        [id](const CleanupCallback& c) { return c.id == id; }),
                         cleanupCallbacks.end());
}

void Node::runCleanupCallbacks() {
  std::vector<CleanupCallback> pending;
  // Emptying the list first means a callback runs at most once, even if it triggers cleanup()
  // again. One added during the run waits for the next cleanup or the destructor, and removing one
  // already taken into pending has no effect.
  pending.swap(cleanupCallbacks);
  for (CleanupCallback& c : pending) {
    if (c.callback) c.callback();
  }
}

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
  // Hides the whole subtree, not only this node.
  if (!visible) return;
  AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  uint8_t shownOpacity = mulColor(opacity, parentOpacity);
  Color3B shownColor(mulColor(color.r, parentColor.r), mulColor(color.g, parentColor.g),
                     mulColor(color.b, parentColor.b));
  // Without cascading, children start again from full opacity and white.
  uint8_t childOpacity = cascadeOpacity ? shownOpacity : 255;
  Color3B childColor = cascadeColor ? shownColor : Color3B::WHITE;
  // This is the live list, not a copy, so draw() must not add, remove or reorder children.
  const auto& items = children.data();
  size_t i = 0;
  // Children at z -1, 0 and 2 are drawn as -1, the node itself, 0, then 2.
  for (; i < items.size() && items[i]->localZOrder < 0; ++i)
    items[i]->visit(renderer, toWorld, childOpacity, childColor);
  draw(renderer, toWorld, shownOpacity, shownColor);
  for (; i < items.size(); ++i) items[i]->visit(renderer, toWorld, childOpacity, childColor);
}

void Node::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t shownOpacity,
                const Color3B& shownColor) {}

// Follows the order of visit() but also reaches invisible nodes. The visitor may change the tree:
// a child removed during the walk is still visited if it was in the copied list, and one added to
// a list already copied is not.
void Node::walkInDrawOrder(const std::function<void(Node*)>& visitor) {
  RefPtr<Node> keep(this);
  visitSubtree(visitor);
}

void Node::visitSubtree(const std::function<void(Node*)>& visitor) {
  RefVector<Node> snapshot = children;
  size_t i = 0;
  for (; i < snapshot.size() && snapshot.at(i)->localZOrder < 0; ++i)
    snapshot.at(i)->visitSubtree(visitor);
  visitor(this);
  for (; i < snapshot.size(); ++i) snapshot.at(i)->visitSubtree(visitor);
}

}  // namespace eng
