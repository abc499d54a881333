// A non-owning pointer to a callback interface (a delegate or data source) that may or may not
// be implemented by a Ref. When it is, the pointer reads as nullptr once that object has died;
// otherwise whoever set it keeps it alive for as long as it is set.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WeakRef.h"

namespace eng {

template <class T>
class DelegatePtr {
 public:
  void reset(T* object) {
    ptr = object;
    Ref* ref = dynamic_cast<Ref*>(object);
    isRef = ref != nullptr;
    weak.reset(ref);
  }
  T* get() const { return isRef && !weak.get() ? nullptr : ptr; }

 private:
  T* ptr = nullptr;
  WeakRef<Ref> weak;
  bool isRef = false;
};

}  // namespace eng
