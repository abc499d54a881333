#pragma once

#include <cstdint>

// A producer of input polled once a frame at the frame's input point (the scripted source,
// for instance). It queues raw events on the dispatcher it is given.
namespace eng {

class InputDispatcher;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Queues the events due on this frame (the Director's frame count).
  virtual void pollFrame(InputDispatcher& dispatcher, uint64_t frame) = 0;
};

}  // namespace eng
