#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"

namespace eng {

ScriptedInput::ScriptedInput(std::vector<InputEvent> script) : events(std::move(script)) {
  std::stable_sort(events.begin(), events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
}

void ScriptedInput::pollFrame(InputDispatcher& dispatcher, uint64_t frame) {
  // Events of frames already past (a source added late) are played now rather than lost.
  while (next < events.size() && events[next].frame <= frame) {
    dispatcher.queue(events[next]);
    ++next;
  }
}

uint64_t ScriptedInput::lastFrame() const {
  return events.empty() ? 0 : events.back().frame;
}

}  // namespace eng
