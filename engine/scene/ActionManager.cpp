#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"

namespace eng {

ActionManager::~ActionManager() {
  std::vector<Node*> remaining = targets;
  for (Node* node : remaining) {
    if (node) removeAllActionsFromTarget(node);
  }
}

void ActionManager::addAction(Action* action, Node* target) {
  if (!action || !target) return;
  RefPtr<Action> keep(action);
  // An action runs on one node at a time; running it again restarts it.
  if (action->target) removeAction(action);
  action->retain();
  target->actions.push_back(action);
  if (target->actionSlot < 0) {
    target->actionSlot = static_cast<long>(targets.size());
    targets.push_back(target);
  }
  action->firstStep = stepSerial + 1;
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->target;
  if (!target) return;
  auto it = std::find(target->actions.begin(), target->actions.end(), action);
  if (it == target->actions.end()) return;  // an inner action of a group: its owner stops it
  target->actions.erase(it);
  action->stop();
  if (target->actions.empty()) detachTarget(target);
  action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (!target) return;
  std::vector<Action*> old;
  old.swap(target->actions);
  for (Action* action : old) {
    if (action->target == target) action->stop();
  }
  detachTarget(target);
  for (Action* action : old) action->release();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (!target) return;
  for (Action* action : target->actions) {
    if (action->getTag() == tag) {
      removeAction(action);
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  return target ? target->getActionByTag(tag) : nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return target ? target->actions.size() : 0;
}

size_t ActionManager::getTargetCount() const {
  return static_cast<size_t>(
      std::count_if(targets.begin(), targets.end(), [](const Node* n) { return n != nullptr; }));
}

void ActionManager::detachTarget(Node* target) {
  if (target->actionSlot < 0) return;
  targets[static_cast<size_t>(target->actionSlot)] = nullptr;
  target->actionSlot = -1;
  // Gathered at the next action step: removing many nodes one by one stays linear.
  needsCompaction = true;
}

void ActionManager::compact() {
  if (!needsCompaction) return;
  size_t out = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    Node* node = targets[i];
    if (!node) continue;
    node->actionSlot = static_cast<long>(out);
    targets[out++] = node;
  }
  targets.resize(out);
  needsCompaction = false;
}

void ActionManager::update(float dt) {
  compact();
  ++stepSerial;
  updating = true;
  std::vector<RefPtr<Action>> snapshot;
  const size_t count = targets.size();  // nodes that get their first action now wait a frame
  for (size_t i = 0; i < count; ++i) {
    Node* node = targets[i];
    if (!node || !node->isRunning()) continue;
    RefPtr<Node> keepNode(node);
    snapshot.assign(node->actions.begin(), node->actions.end());
    for (const RefPtr<Action>& action : snapshot) {
      if (!node->isRunning()) break;  // left the scene in a callback: the rest stays paused
      if (action->target != node || action->firstStep > stepSerial) continue;
      bool finished = action->step(dt);
      // A finished action leaves the node unless a callback already stopped or restarted it.
      if (finished && action->target == node && action->firstStep <= stepSerial)
        removeAction(action.get());
    }
    snapshot.clear();
  }
  updating = false;
  compact();
}

}  // namespace eng
