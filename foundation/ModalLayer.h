#pragma once

#include "engine/scene/Layer.h"

namespace eng {
class Node;
class TouchListener;
}  // namespace eng

// The layer at the root of every dialog and overlay: its one touch listener accepts and
// swallows every touch, so nothing under the dialog reacts. The listener belongs to the
// engine's dispatcher and goes away with the layer; `listener` only points at it.
class ModalLayer : public eng::Layer {
 public:
  bool init() override;
  virtual void back() = 0;

  // Opacity cascading on or off for the node and its whole subtree.
  static void _setCascadeOpacityEnabled(eng::Node* node, bool on);

 protected:
  eng::TouchListener* listener = nullptr;
};
