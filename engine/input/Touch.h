#pragma once

#include "engine/core/Geometry.h"

// One finger (or the mouse) on the screen, in design coordinates with y up. The dispatcher owns
// every open touch; listeners get a pointer that is valid for the callback only.
namespace eng {

class Touch {
 public:
  Touch(int id, Vec2 location);

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Movement since the previous event of this touch.
  Vec2 getDelta() const;

  // Moves the touch; the old location becomes the previous one.
  void moveTo(Vec2 location);

 private:
  int id_;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

}  // namespace eng
