#include "engine/actions/CallFunc.h"

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
  return createAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
  function = std::move(fn);
  return true;
}

void CallFunc::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  called = false;
}

void CallFunc::update(float t) {
  if (called || t < 1) return;
  called = true;
  if (!function) return;
  // The function may stop this action or remove the node: keep both alive until it returns.
  RefPtr<CallFunc> keepSelf(this);
  RefPtr<Node> keepTarget(target);
  std::function<void()> fn = function;
  fn();
}

}  // namespace eng
