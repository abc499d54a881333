// Where services outside the scene graph plug into the frame loop. The loop's owner runs each
// point once a frame, in the order of FramePoint; a service registers its work when it is created
// and removes it when it ends, so the frame loop never has to know which services exist.
// Process-wide, main thread only.
#pragma once

#include <functional>
#include <vector>

namespace eng {

enum class FramePoint {
  Input,    // touches and keys are delivered
  Start,    // after input, before the replies of the services
  Replies,  // completions of network requests
  Commit,   // after drawing: stored settings become durable
  End,      // after the commit, before the autorelease pool is drained
};

class FrameHooks {
 public:
  using Hook = std::function<void()>;

  // Returns an id for remove(). Hooks of one point run in the order they were added.
  static int add(FramePoint point, Hook hook);
  // Safe from inside a running hook; the removed hook does not run again.
  static void remove(int id);
  // Runs the hooks of one point that exist when it starts; hooks added meanwhile wait for the
  // next frame.
  static void run(FramePoint point);

 private:
  struct Entry {
    int id;
    FramePoint point;
    Hook hook;
  };
  static std::vector<Entry>& entries();
};

}  // namespace eng
