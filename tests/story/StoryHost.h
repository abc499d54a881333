#pragma once

#include "engine/scene/Node.h"

class AdvLayer;

// Ticks one story layer every frame the way the story scene and the stage do, until the tick
// reports the end; remembers how the ticks went.
class StoryHost : public eng::Node {
 public:
  static StoryHost* create();
  bool init() override;
  void update(float dt) override;

  void setLayer(AdvLayer* layer) { this->layer = layer; }
  bool hasEnded() const { return ended; }
  // Ticks that ran, the ending one included.
  int getTicks() const { return ticks; }

 private:
  AdvLayer* layer = nullptr;
  bool ended = false;
  int ticks = 0;
};
