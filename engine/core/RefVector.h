// A vector of Ref-derived objects that holds one reference to each element it contains.
// Copies retain their elements too; erasing or clearing releases them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// Each occurrence of an object holds its own reference, so duplicates are counted separately. Null
// never gets in, which is why elements are retained and released without a check. Removals change
// the list before releasing, because a release may run a destructor that looks at this vector
// again.
template <class T>
class RefVector {
 public:
  using iterator = typename std::vector<T*>::const_iterator;
  using const_iterator = typename std::vector<T*>::const_iterator;

  RefVector() = default;
  RefVector(std::initializer_list<T*> objects) {
    for (T* object : objects) pushBack(object);
  }
  RefVector(const RefVector& other) : items(other.items) { retainAll(); }
  // The references move along with the pointers, so no count changes. The explicit clear makes
  // sure the source no longer lists them.
  RefVector(RefVector&& other) noexcept : items(std::move(other.items)) { other.items.clear(); }
  ~RefVector() { clear(); }

  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      std::vector<T*> old = items;
      items = other.items;
      // The new elements are retained before the old ones are released, so an object present in
      // both lists never drops to zero in between.
      retainAll();
      for (T* object : old) object->release();
    }
    return *this;
  }
  RefVector& operator=(RefVector&& other) noexcept {
    if (this != &other) {
      // The old elements are set aside and released only after the new list is in place.
      std::vector<T*> old = std::move(items);
      items = std::move(other.items);
      other.items.clear();
      for (T* object : old) object->release();
    }
    return *this;
  }

  // Null objects are ignored.
  void pushBack(T* object) {
    if (!object) return;
    object->retain();
    items.push_back(object);
  }
  void insert(size_t index, T* object) {
    if (!object) return;
    object->retain();
    // An index past the end appends: with 3 elements, index 9 becomes 3.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())),
                 object);
  }
  // Out-of-range indices are ignored.
  void erase(size_t index) {
    if (index >= items.size()) return;
    // Saved first, because erasing overwrites or removes the slot.
    T* object = items[index];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
  }
  // Removes the first occurrence; returns whether the object was held.
  bool eraseObject(T* object) {
    auto it = std::find(items.begin(), items.end(), object);
    if (it == items.end()) return false;
    // Only this occurrence and its reference go; further duplicates stay.
    items.erase(it);
    object->release();
    return true;
  }
  void clear() {
    // The list is already empty when the first destructor can run.
    std::vector<T*> old = std::move(items);
    items.clear();
    for (T* object : old) object->release();
  }

  // Out of range gives nullptr, so callers must check the result before using it.
  T* at(size_t index) const { return index < items.size() ? items[index] : nullptr; }
  T* front() const { return items.empty() ? nullptr : items.front(); }
  T* back() const { return items.empty() ? nullptr : items.back(); }
  size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  bool contains(const T* object) const {
    return std::find(items.begin(), items.end(), object) != items.end();
  }
  // Index of the first occurrence, or -1.
  long indexOf(const T* object) const {
    auto it = std::find(items.begin(), items.end(), object);
    return it == items.end() ? -1 : static_cast<long>(it - items.begin());
  }
  // Iterators are constant, so a loop cannot replace an element behind the reference count. Adding
  // or removing elements during a loop can invalidate them.
  const_iterator begin() const { return items.begin(); }
  const_iterator end() const { return items.end(); }
  const std::vector<T*>& data() const { return items; }
  // Reorders the elements; equal elements keep their relative order.
  template <class Less>
  void stableSort(Less less) {
    // Only pointers move, so the counts stay as they are.
    std::stable_sort(items.begin(), items.end(), less);
  }

 private:
  // Meant for pointers just copied in without references; calling it on a list that already holds
  // them would leak every element.
  void retainAll() {
    for (T* object : items) object->retain();
  }
  std::vector<T*> items;
};

}  // namespace eng
