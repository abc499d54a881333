// The root of a scene graph that the Director runs. Its content size is the visible size.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
 public:
  Scene();
  static Scene* create();
  bool init() override;
};

}  // namespace eng
