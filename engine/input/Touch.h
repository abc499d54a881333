#pragma once

#include "engine/core/Geometry.h"

// One finger (or the mouse) on the screen, in design coordinates with y up. The dispatcher owns
// every open touch; listeners get a pointer that is valid for the callback only.
namespace eng {

class Touch {
 public:
  Touch(int id, Vec2 location);

  int getId() const { return id; }
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previous; }
  Vec2 getStartLocation() const { return start; }
  // Movement since the previous event of this touch.
  Vec2 getDelta() const;

  // Moves the touch; the old location becomes the previous one.
  void moveTo(Vec2 to);

 private:
  int id;
  Vec2 location;
  Vec2 previous;
  Vec2 start;
};

}  // namespace eng
