#include "engine/core/AutoreleasePool.h"

#include <algorithm>

namespace eng {

AutoreleasePool* AutoreleasePool::getInstance() {
  // Never destroyed: objects still pooled when the process ends stay reachable instead of
  // being released during static destruction, when the engine around them is going away.
  static AutoreleasePool* pool = new AutoreleasePool();
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (object) objects.push_back(object);
}

void AutoreleasePool::drain() {
  if (draining) return;
  draining = true;
  // Releasing may destroy objects whose destructors autorelease others; those wait for the next
  // drain, so take the current batch first.
  std::vector<Ref*> batch;
  batch.swap(objects);
  for (Ref* object : batch) object->release();
  draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace eng
