// Runs the per-frame node updates and the custom schedules. Owned by the Director. Only nodes in
// the running scene are called; a node stays alive while its callback runs, so it may remove
// itself. Something scheduled during its own phase first runs in the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  // interval 0: every frame. once: runs a single time after interval seconds.
  void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                float interval, bool once);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;

  // The node-update phase: update(dt) of each scheduled node, in scheduling order.
  void runUpdates(float dt);
  // The custom-schedule phase.
  void runSchedules(float dt);

 private:
  // Drops cancelled schedules and nodes left without any.
  void sweepSchedules();

  std::vector<Node*> updateTargets;
  std::vector<Node*> scheduleTargets;
  uint64_t updateSerial = 0;
  uint64_t scheduleSerial = 0;
  bool runningUpdates = false;
  bool runningSchedules = false;
  bool updatesDirty = false;
  bool schedulesDirty = false;
};

}  // namespace eng
