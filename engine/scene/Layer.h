// A full-screen container node (content size = visible size, anchor (0,0)); screens derive from it.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
 public:
  Layer();
  static Layer* create();
  bool init() override;
};

}  // namespace eng
