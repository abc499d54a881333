#pragma once

#include <functional>
#include <vector>

namespace eng {
class Node;
}

class TapSprite;

// The character icons shared by the two character pickers: making one, placing a row (or two
// rows) of them, and greying all but the chosen one. Each icon is a child of its picker,
// tagged with its character.
class CharacterIcons {
 public:
  static constexpr int Z = 2;

  // The icon of one character, added to the picker; null for a character without one.
  static TapSprite* create(eng::Node* picker, int character, std::function<void()> onTap);
  // Places the icons by their count; a count without a layout leaves them at the origin.
  static void layout(const std::vector<TapSprite*>& icons, bool support);
  // Every icon (children tagged 0 to 3) greyed, then the chosen one in full colour.
  static void highlight(eng::Node* picker, int character);
};
