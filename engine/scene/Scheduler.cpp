/*
 * Runs per-frame updates and keyed timed callbacks in two separate passes over lists of nodes. The
 * lists hold plain pointers, so a node must leave them before it is destroyed; a node remembers
 * its index in each list as a slot, -1 when absent. Removal empties the slot and sets a dirty
 * flag, and compaction outside the loops closes the gaps, so indexes hold still during a pass.
 * Serial numbers keep work added during a pass from running before the next one.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"

namespace eng {

namespace {

// Gathers the live entries of a target list and renumbers their slots.
template <class Slot>
void compactList(std::vector<Node*>& list, Slot slotOf) {
  size_t out = 0;
  // Works in place, since out never overtakes the read position: from A, null, B the node B moves
  // from slot 2 to 1.
  for (Node* node : list) {
    if (!node) continue;
    slotOf(node) = static_cast<long>(out);
    list[out++] = node;
  }
  list.resize(out);
}

constexpr float INTERVAL_EPSILON = 1e-5f;

}  // namespace

Scheduler::~Scheduler() {
  for (Node* node : updateTargets) {
    if (node) {
      node->updateSlot = -1;
      node->updateScheduled = false;
    }
  }
  for (Node* node : scheduleTargets) {
    if (node) {
      node->scheduleSlot = -1;
      node->schedules.clear();
    }
  }
}

void Scheduler::scheduleUpdate(Node* target) {
  if (!target || target->updateScheduled) return;
  target->updateScheduled = true;
  // Scheduled during pass 6, the node first updates in pass 7; scheduled between passes 6 and 7,
  // it also starts in 7.
  target->updateFirstStep = updateSerial + 1;
  if (target->updateSlot < 0) {
    target->updateSlot = static_cast<long>(updateTargets.size());
    updateTargets.push_back(target);
  }
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (!target) return;
  target->updateScheduled = false;
  if (target->updateSlot < 0) return;
  // Slots are gathered at the next update phase, so mass removals stay linear.
  updateTargets[static_cast<size_t>(target->updateSlot)] = nullptr;
  target->updateSlot = -1;
  updatesDirty = true;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, bool once) {
  if (!target || !callback) return;
  Node::ScheduleEntry entry;
  entry.key = key;
  entry.callback = std::move(callback);
  entry.interval = interval < 0 ? 0 : interval;
  entry.once = once;
  entry.firstStep = scheduleSerial + 1;
  auto& list = target->schedules;
  auto it = std::find_if(list.begin(), list.end(), [&](const Node::ScheduleEntry& e) {
    return e.key == key && !e.cancelled;
  });
  // The whole entry is replaced, elapsed time included: rescheduling a 2 second key after 1.5
  // seconds makes it wait the full 2 again.
  if (it != list.end()) {
    // Replacing mid-pass: the running callback was copied before the call, so this is safe.
    *it = std::move(entry);
  } else {
    list.push_back(std::move(entry));
  }
  if (target->scheduleSlot < 0) {
    target->scheduleSlot = static_cast<long>(scheduleTargets.size());
    scheduleTargets.push_back(target);
  }
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (!target) return;
  auto& list = target->schedules;
  for (auto& entry : list) {
    if (entry.key == key) entry.cancelled = true;
  }
  // During a pass the entries are just marked, because erasing would shift the indexes that
  // runSchedules is stepping through.
  if (runningSchedules) {
    schedulesDirty = true;
    return;
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Node::ScheduleEntry& e) { return e.cancelled; }),
             list.end());
  if (list.empty() && target->scheduleSlot >= 0) {
    scheduleTargets[static_cast<size_t>(target->scheduleSlot)] = nullptr;
    target->scheduleSlot = -1;
    schedulesDirty = true;
  }
}

void Scheduler::unscheduleAll(Node* target) {
  if (!target) return;
  if (runningSchedules) {
    for (auto& entry : target->schedules) entry.cancelled = true;
    schedulesDirty = true;
  } else {
    target->schedules.clear();
  }
  // Giving up the slot at once also tells a running pass to stop with this node.
  if (target->scheduleSlot >= 0) {
    scheduleTargets[static_cast<size_t>(target->scheduleSlot)] = nullptr;
    target->scheduleSlot = -1;
    schedulesDirty = true;
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return target && target->isScheduled(key);
}

void Scheduler::runUpdates(float dt) {
  if (updatesDirty) {
    compactList(updateTargets, [](Node* n) -> long& { return n->updateSlot; });
    updatesDirty = false;
  }
  ++updateSerial;
  runningUpdates = true;
  // Nodes appended by an update lie beyond this count and wait for the next pass.
  const size_t count = updateTargets.size();
  for (size_t i = 0; i < count; ++i) {
    Node* node = updateTargets[i];
    if (!node || !node->updateScheduled || !node->isRunning()) continue;
    if (node->updateFirstStep > updateSerial) continue;
    // The update may drop the last other reference to its node, so one is held until the call
    // returns.
    RefPtr<Node> keep(node);
    node->update(dt);
  }
  runningUpdates = false;
  if (updatesDirty) {
    compactList(updateTargets, [](Node* n) -> long& { return n->updateSlot; });
    updatesDirty = false;
  }
}

void Scheduler::runSchedules(float dt) {
  if (schedulesDirty) sweepSchedules();
  ++scheduleSerial;
  runningSchedules = true;
  const size_t count = scheduleTargets.size();
  for (size_t i = 0; i < count; ++i) {
    Node* node = scheduleTargets[i];
    // A node outside the running scene is skipped before its timers advance, so their elapsed time
    // stands still meanwhile.
    if (!node || !node->isRunning()) continue;
    RefPtr<Node> keep(node);
    const size_t entries = node->schedules.size();
    for (size_t j = 0; j < entries && j < node->schedules.size(); ++j) {
      if (!node->isRunning() || node->scheduleSlot < 0) break;
      Node::ScheduleEntry& entry = node->schedules[j];
      if (entry.cancelled || entry.firstStep > scheduleSerial) continue;
      float callDt = dt;
      if (entry.interval > 0) {
        entry.elapsed += dt;
        // The tolerance absorbs rounding in summed frame times; without it a timer a hair short
        // would wait another frame.
        if (entry.elapsed + INTERVAL_EPSILON < entry.interval) continue;
        callDt = entry.elapsed;
        // Overshoot is handed to the callback, not carried over: interval 0.5 with frames of 0.2
        // fires on the third with 0.6, once, and restarts from zero.
        entry.elapsed = 0;
      }
      // Cancelled before the call, so a callback that schedules the same key again gets a fresh
      // entry that survives the sweep.
      if (entry.once) {
        entry.cancelled = true;
        schedulesDirty = true;
      }
      // The callback may replace or cancel its own entry, or add entries (moving the vector).
      std::function<void(float)> callback = entry.callback;
      callback(callDt);
    }
  }
  runningSchedules = false;
  if (schedulesDirty) sweepSchedules();
}

void Scheduler::sweepSchedules() {
  for (Node*& node : scheduleTargets) {
    if (!node) continue;
    auto& list = node->schedules;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Node::ScheduleEntry& e) { return e.cancelled; }),
               list.end());
    // A node without entries gives up its slot here; its next schedule call appends it again.
    if (list.empty()) {
      node->scheduleSlot = -1;
      node = nullptr;
    }
  }
  compactList(scheduleTargets, [](Node* n) -> long& { return n->scheduleSlot; });
  schedulesDirty = false;
}

}  // namespace eng
