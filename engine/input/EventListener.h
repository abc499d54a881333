#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

// Base of the touch and key listeners. A listener belongs to one node; the InputDispatcher
// retains it while registered and drops it when the node dies. The node is held weakly, so a
// listener never keeps its node alive.
namespace eng {

class EventListener : public Ref {
 public:
  enum class Kind { Touch, MultiTouch, Key };

  ~EventListener() override;

  Kind getKind() const { return kind; }
  // The node the listener was registered with; null before registration or once it died.
  Node* getTarget() const;
  bool isRegistered() const { return registered; }
  bool isPaused() const { return paused; }

 protected:
  explicit EventListener(Kind kind);

 private:
  friend class InputDispatcher;

  Kind kind;
  WeakRef<Node> target;
  bool registered = false;
  bool paused = false;
  uint64_t order = 0;  // registration sequence: earlier listeners of a node go first
  int cleanupId = 0;   // the node's cleanup callback that unregisters this listener
};

}  // namespace eng
