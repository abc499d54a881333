// Intrusive reference counting for every scene-graph object and action.
// A new object holds one reference owned by its creator; autorelease() hands that reference to the
// frame's AutoreleasePool, which the Director drains at the end of each frame.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Drops one reference; the object deletes itself when the count reaches zero.
  void release();
  // Hands one reference to the current autorelease pool and returns this.
  Ref* autorelease();
  unsigned referenceCount() const { return refCount; }

  // Shared flag that turns false when this object is destroyed; WeakRef watches it.
  const std::shared_ptr<bool>& livenessFlag();

 protected:
  Ref();

 private:
  unsigned refCount = 1;
  std::shared_ptr<bool> alive;
};

// Two-step construction: new T, then T::init(args...). On success the object goes to the
// autorelease pool and is returned; on failure it is deleted and nullptr returned.
template <class T, class... A>
T* createAutoreleased(A&&... args) {
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  if (object->init(std::forward<A>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

}  // namespace eng

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/core/WeakRef.h"
