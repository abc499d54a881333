#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "foundation/Util.h"

namespace eng {
class Label;
}

// Static helpers of the story windows and the result screen: the story label factory and the
// characters' picture numbers.
class UtilHV {
 public:
  // A label in the story font, bottom-left anchored at (x, y); not added to any parent.
  static eng::Label* createLabel(std::string text, int size, int x, int y);
  static eng::Color3B getStringColor();
  // Picture number of a character (700, 701, 750, 752, 702, 751); 0 for any other value.
  static int getPlayerID(Util::PLAYER player);

  static constexpr const char* STORY_FONT = "HiraKakuProN-W6";
};
