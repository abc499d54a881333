#include "engine/core/FrameHooks.h"

#include <algorithm>

namespace eng {

namespace {
int nextId = 1;
}  // namespace

std::vector<FrameHooks::Entry>& FrameHooks::entries() {
  static std::vector<Entry> all;
  return all;
}

int FrameHooks::add(FramePoint point, Hook hook) {
  int id = nextId++;
  entries().push_back(Entry{id, point, std::move(hook)});
  return id;
}

void FrameHooks::remove(int id) {
  for (Entry& entry : entries()) {
    if (entry.id == id) entry.hook = nullptr;
  }
}

void FrameHooks::run(FramePoint point) {
  // A hook may add or remove hooks: take the ids first and look each one up before it runs.
  std::vector<int> due;
  for (const Entry& entry : entries()) {
    if (entry.point == point && entry.hook) due.push_back(entry.id);
  }
  for (int id : due) {
    auto& all = entries();
    auto it = std::find_if(all.begin(), all.end(), [id](const Entry& e) { return e.id == id; });
    if (it == all.end() || !it->hook) continue;
    Hook hook = it->hook;  // the entry may move while the hook runs
    hook();
  }
  std::erase_if(entries(), [](const Entry& entry) { return !entry.hook; });
}

}  // namespace eng
