/*
 * Counts references, deletes the object when the last one is released, and tells weak observers
 * through a shared flag.
 */
#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/Log.h"

namespace eng {

Ref::Ref() = default;

Ref::~Ref() {
  if (alive) *alive = false;
}

void Ref::retain() {
  ++refCount;
}

void Ref::release() {
  if (refCount == 0) {
    logAt(LogLevel::Warning, "engine", "release of an object without references (%p)",
          static_cast<void*>(this));
    return;
  }
  if (--refCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

const std::shared_ptr<bool>& Ref::livenessFlag() {
  // Created on first request, so objects that are not watched need no extra allocation.
  if (!alive) alive = std::make_shared<bool>(true);
  return alive;
}

}  // namespace eng
