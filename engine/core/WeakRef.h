// A non-owning pointer to a Ref-derived object that reads as nullptr once the object has died.
// Use it wherever a pointer may outlive its target (listeners, followers, callbacks).
#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace eng {

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) { reset(object); }

  T* get() const { return (ptr && alive && *alive) ? ptr : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }

  void reset(T* object = nullptr) {
    ptr = object;
    alive = object ? object->livenessFlag() : nullptr;
  }

 private:
  T* ptr = nullptr;
  std::shared_ptr<bool> alive;
};

}  // namespace eng
