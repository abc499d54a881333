// A smart pointer that holds one reference to a Ref-derived object for as long as it points at it.
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/Ref.h"

namespace eng {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Adds a reference and does not take over the creator's: wrapping a freshly made object raises
  // its count from 1 to 2.
  RefPtr(T* object) : ptr(object) {
    if (ptr) ptr->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.ptr) {}
  // The reference changes hands without touching the count.
  RefPtr(RefPtr&& other) noexcept : ptr(other.ptr) { other.ptr = nullptr; }
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) {
    set(other.ptr);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    // Without this check, a self-move would release the object and leave the pointer null.
    if (this != &other) {
      reset();
      ptr = other.ptr;
      other.ptr = nullptr;
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    set(object);
    return *this;
  }

  T* get() const { return ptr; }
  T* operator->() const { return ptr; }
  T& operator*() const { return *ptr; }
  explicit operator bool() const { return ptr != nullptr; }
  bool operator==(const RefPtr& other) const { return ptr == other.ptr; }
  bool operator==(const T* other) const { return ptr == other; }

  void reset() {
    T* old = ptr;
    // Cleared before the release, because a destructor run by it may reach this pointer again.
    ptr = nullptr;
    if (old) old->release();
  }

 private:
  void set(T* object) {
    // Retaining first keeps self-assignment valid: a count of 1 goes to 2 and back to 1 instead of
    // reaching 0 and deleting the object.
    if (object) object->retain();
    T* old = ptr;
    ptr = object;
    if (old) old->release();
  }

  T* ptr = nullptr;
};

}  // namespace eng
