/*
 * Calls the layer's advUpdate once per update until it returns false, then stays idle; without a
 * layer nothing is counted.
 */
#include "story/StoryHost.h"

#include "engine/core/Ref.h"
#include "story/AdvLayer.h"

StoryHost* StoryHost::create() {
  return eng::createAutoreleased<StoryHost>();
}

bool StoryHost::init() {
  if (!eng::Node::init()) return false;
  scheduleUpdate();
  return true;
}

void StoryHost::update(float dt) {
  if (layer == nullptr || ended) return;
  ++ticks;
  if (!layer->advUpdate(dt)) ended = true;
}
