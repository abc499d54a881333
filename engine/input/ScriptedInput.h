#pragma once

#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

// Plays a fixed list of raw input events, each on the frame it names, for tests and headless
// runs. Positions are window pixels (origin top left), so scripted touches go through the same
// conversion as real ones. Events of one frame keep their list order.
namespace eng {

class ScriptedInput : public InputSource {
 public:
  explicit ScriptedInput(std::vector<InputEvent> script);

  void pollFrame(InputDispatcher& dispatcher, uint64_t frame) override;
  // True once every event has been queued.
  bool finished() const { return next >= events.size(); }
  // The frame of the last event (0 for an empty script).
  uint64_t lastFrame() const;

 private:
  std::vector<InputEvent> events;
  size_t next = 0;
};

}  // namespace eng
