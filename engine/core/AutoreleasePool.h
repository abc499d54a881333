// The pool of objects whose creator gave up its reference with autorelease().
// The Director drains it once per frame, after drawing; objects nobody retained die then.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  // Releases every pooled object once, in the order they were added. Objects autoreleased while
  // draining stay for the next drain.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects.size(); }

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> objects;
  bool draining = false;
};

}  // namespace eng
