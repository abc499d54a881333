#pragma once

#include <vector>

#include "foundation/Util.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct CharacterPictures;
class WidthVariableNumber;

// The three attack rows of a character picker: per equipment slot an attack label, a small
// level mark and the slot's level. The nodes are children of the picker; this only points at
// them.
class AttackRows {
 public:
  // Rows hung from rowBase (a quarter of the big picture's height below its centre): labels
  // at labelX, marks at markX.
  void build(eng::Node* parent, float labelX, float rowBase, float markX, int z);
  // With the second slot empty, row 1 moves down to rowBase and row 2 is hidden.
  void applyRowRule(const std::vector<Util::BULLET_TYPE>& bullets, float rowBase);
  void showLabels(const CharacterPictures& pictures);
  void showLevels(const int levels[3]);

  eng::Sprite* getLabel(int row) const { return labels[row]; }
  eng::Sprite* getMark(int row) const { return marks[row]; }
  WidthVariableNumber* getLevel(int row) const { return levels[row]; }

 private:
  void placeRow(int row, float y);

  eng::Sprite* labels[3] = {nullptr, nullptr, nullptr};
  eng::Sprite* marks[3] = {nullptr, nullptr, nullptr};
  WidthVariableNumber* levels[3] = {nullptr, nullptr, nullptr};
  float markX = 0;
};
