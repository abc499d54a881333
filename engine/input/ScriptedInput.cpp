#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"

namespace eng {

ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

void ScriptedInput::pollFrame(InputDispatcher& dispatcher, uint64_t frame) {
  // Events of frames already past (a source added late) are played now rather than lost.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    dispatcher.queue(events_[next_]);
    ++next_;
  }
}

uint64_t ScriptedInput::lastFrame() const {
  return events_.empty() ? 0 : events_.back().frame;
}

}  // namespace eng
