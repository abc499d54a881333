#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/core/Ref.h"

// Base of the touch and key listeners. A listener belongs to one node; the InputDispatcher
// retains it while registered and drops it when the node dies. The node is held weakly, so a
// listener never keeps its node alive.
namespace eng {

class EventListener : public Ref {
 public:
  enum class Kind { Touch, MultiTouch, Key };

  ~EventListener() override;

  Kind getKind() const { return kind_; }
  // The node the listener was registered with; null before registration or once it died.
  Node* getTarget() const;
  bool isRegistered() const { return registered_; }
  bool isPaused() const { return paused_; }

 protected:
  explicit EventListener(Kind kind);

 private:
  friend class InputDispatcher;

  Kind kind_;
  WeakRef<Node> target_;
  bool registered_ = false;
  bool paused_ = false;
  uint64_t order_ = 0;  // registration sequence: earlier listeners of a node go first
  int cleanupId_ = 0;   // the node's cleanup callback that unregisters this listener
};

}  // namespace eng
