// Steps every running action once per frame, node by node in the order the nodes first ran an
// action. Owned by the Director. Each node keeps its own actions (retained); the manager keeps
// the list of nodes that have any. The node and the action stay alive while the action steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  // Number of nodes with actions.
  size_t getTargetCount() const;

  // The action step: advances every action of every running node by dt.
  void update(float dt);

 private:
  void detachTarget(Node* target);
  void compact();

  std::vector<Node*> targets;
  uint64_t stepSerial = 0;
  bool updating = false;
  bool needsCompaction = false;
};

}  // namespace eng
