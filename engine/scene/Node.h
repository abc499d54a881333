// The scene-graph node: a transform, colour, opacity and z-order, plus its children, timed actions
// and per-frame schedules. A parent holds one reference to each child; a node's actions and
// schedules are paused while it is outside the running scene and end when it is cleaned up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
 public:
  Node();
  // Tag of a node that was given none; lies outside every tag the game uses.
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  virtual bool init();
  ~Node() override;

  // Transform. The position is where the anchor point lies in the parent's space; the anchor is a
  // fraction of the content size (plain nodes (0,0), sprites and labels (0.5,0.5)). Rotation is in
  // degrees, positive clockwise.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position; }
  void setPositionX(float x) { setPosition(Vec2(x, position.y)); }
  void setPositionY(float y) { setPosition(Vec2(position.x, y)); }
  float getPositionX() const { return position.x; }
  float getPositionY() const { return position.y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize; }
  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale; meant for uniformly scaled nodes.
  float getScale() const { return scaleX; }
  float getScaleX() const { return scaleX; }
  float getScaleY() const { return scaleY; }
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation; }

  // Hidden nodes and their subtrees are not drawn but their actions and schedules still run.
  virtual void setVisible(bool visible);
  bool isVisible() const { return visible; }

  // Opacity 0..255. The displayed opacity is own x parent's displayed / 255 when the parent
  // cascades its opacity, else the own opacity. Colour works alike and tints the picture.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity; }
  uint8_t getDisplayedOpacity() const;
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color; }
  Color3B getDisplayedColor() const;
  void setCascadeColorEnabled(bool enabled) { cascadeColor = enabled; }
  bool isCascadeColorEnabled() const { return cascadeColor; }

  // Children are kept sorted by local z-order; equal z-orders keep the order in which they were
  // added (changing a node's z-order puts it last among its new equals).
  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder; }
  void setTag(int value) { tag = value; }
  int getTag() const { return tag; }
  void setName(const std::string& value) { name = value; }
  const std::string& getName() const { return name; }

  // Hierarchy. Adding a node that already has a parent is refused with a log line.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);
  // Removal with cleanup stops the subtree's actions, schedules and listeners.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  // Lookup among direct children; the first match in child order.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const RefVector<Node>& getChildren() const { return children; }
  size_t getChildrenCount() const { return children.size(); }
  Node* getParent() const { return parent; }
  // The scene at the root of this node's tree, or nullptr.
  Scene* getScene() const;

  // Space conversions. Node space has its origin at the bottom-left corner of the content box.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, relative to the anchor point instead of the bottom-left corner.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

  // Timed actions; see Action.h for the timing rule. Running an action that already runs
  // somewhere restarts it here.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Per-frame update with the frame time. Idempotent; scheduling again keeps one update.
  void scheduleUpdate();
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  virtual void update(float dt);
  // Custom schedules by key: every frame (interval 0) or every interval seconds; scheduling a
  // key again replaces it. They run only while the node is in the running scene.
  void schedule(std::function<void(float)> callback, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  // Runs once after the delay, then removes itself.
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Lifecycle. onEnter runs when the node joins the running scene, onExit when it leaves; both
  // reach the parent first, then its children. Overrides must call the base.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running; }
  // Stops actions and schedules and runs the cleanup callbacks of this node and its subtree.
  virtual void cleanup();
  // Callbacks run once when the node is cleaned up or destroyed, whichever comes first (input
  // listeners end with their node this way). Returns an id for removeCleanupCallback.
  int addCleanupCallback(std::function<void()> callback);
  void removeCleanupCallback(int id);

  // Drawing. visit draws the subtree in draw order: children with z < 0, the node, the rest.
  virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld,
                     uint8_t parentOpacity, const Color3B& parentColor);
  // Draws this node alone; toWorld maps node space to world (design) space.
  virtual void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
                    const Color3B& color);
  // Calls visitor for this node and its subtree in draw order (hidden nodes included).
  void walkInDrawOrder(const std::function<void(Node*)>& visitor);

  // For subclasses that lay out something when the content size changes.
  virtual void onContentSizeChanged() {}
  // Where a child with this z-order and arrival goes.
  void insertChild(Node* child, int z);
  void sortChildren();
  void markTransformDirty() { transformDirty = true; }

 private:
  friend class ActionManager;
  friend class Scheduler;

  struct ScheduleEntry {
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;
    float elapsed = 0;
    bool once = false;
    bool cancelled = false;
    uint64_t firstStep = 0;
  };
  struct CleanupCallback {
    int id;
    std::function<void()> callback;
  };

  void detachChild(size_t index, bool cleanup);
  void runCleanupCallbacks();
  void visitSubtree(const std::function<void(Node*)>& visitor);

  Vec2 position;
  Vec2 anchorPoint;
  Size contentSize;
  float scaleX = 1;
  float scaleY = 1;
  float rotation = 0;
  bool visible = true;
  uint8_t opacity = 255;
  bool cascadeOpacity = false;
  Color3B color;
  bool cascadeColor = false;
  int localZOrder = 0;
  uint64_t orderOfArrival = 0;
  int tag = INVALID_TAG;
  std::string name;

  RefVector<Node> children;
  Node* parent = nullptr;
  bool running = false;

  mutable AffineTransform localTransform;
  mutable bool transformDirty = true;

  // Owned by the ActionManager and the Scheduler; kept here so a node's share is found at once.
  std::vector<Action*> actions;
  long actionSlot = -1;
  bool updateScheduled = false;
  uint64_t updateFirstStep = 0;
  long updateSlot = -1;
  std::vector<ScheduleEntry> schedules;
  long scheduleSlot = -1;
  std::vector<CleanupCallback> cleanupCallbacks;
  int nextCleanupId = 1;
};

}  // namespace eng
