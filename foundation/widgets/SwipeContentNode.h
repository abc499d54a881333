#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "foundation/widgets/SwipeContent.h"

// One live page of a carousel: its picture centred on the node, the node as large as the
// picture, and a copy of the page's callback.
class SwipeContentNode : public eng::Node {
 public:
  static SwipeContentNode* create(const SwipeContent& content);
  using eng::Node::init;
  bool init(const SwipeContent& content);

  // Runs the page's callback when it has one.
  void active();

 private:
  std::function<void()> callback;
};
