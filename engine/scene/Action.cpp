/*
 * Sets and clears an action's plain, unretained pointer to its node.
 */
#include "engine/scene/Action.h"

namespace eng {

void Action::startWithTarget(Node* node) {
  target = node;
}

void Action::stop() {
  target = nullptr;
}

}  // namespace eng
