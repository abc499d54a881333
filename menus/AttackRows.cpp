/*
 * Builds and updates three rows of label, level mark and number inside a parent node that holds
 * them as children. build() creates and stacks the rows, and the other methods then change the
 * same nodes through the stored pointers, so it has to run first. Positions pass through
 * placeRow(), which keeps a row's three nodes at one height. A node whose picture failed to load
 * stays null and is skipped everywhere.
 */
#include "menus/AttackRows.h"

#include "engine/scene/Sprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterPictures.h"

namespace {

float heightOf(const eng::Node* node) {
  return node != nullptr ? node->getContentSize().height : 0;
}

}  // namespace

void AttackRows::build(eng::Node* parent, float labelX, float rowBase, float markAt, int z) {
  // Stored before the loop because placeRow() reads it for every mark and number.
  markX = markAt;
  const char* initial[] = {"lbl7001.png", "lbl7002.png", "lbl7006.png"};
  float y = rowBase;
  for (int row = 0; row < 3; ++row) {
    labels[row] = eng::Sprite::create(initial[row]);
    const float h = heightOf(labels[row]);
    // Each step starts from the row above and uses the current label's height. With a base of 100
    // and labels 40 high, the rows land at 120, 90 and about 58.3.
    if (row == 0) y = rowBase + h / 4 + 10;
    if (row == 1) y -= h / 2 + 10;
    if (row == 2) y -= 2 * h / 3 + 5;
    if (labels[row] != nullptr) {
      labels[row]->setPosition(labelX, y);
      parent->addChild(labels[row], z);
    }
    marks[row] = eng::Sprite::create("select_lbl_lv_small.png");
    if (marks[row] != nullptr) parent->addChild(marks[row], z);
    levels[row] = WidthVariableNumber::create(5, "common_number_3.png", 0, 10, eng::Vec2(0, 0.5f));
    if (levels[row] != nullptr) {
      levels[row]->setScale(0.5f);
      parent->addChild(levels[row], z);
    }
    placeRow(row, y);
  }
}

// The mark and the level follow their label's height.
void AttackRows::placeRow(int row, float y) {
  if (labels[row] != nullptr) labels[row]->setPositionY(y);
  if (marks[row] != nullptr) marks[row]->setPosition(markX, y);
  const float markWidth = marks[row] != nullptr ? marks[row]->getContentSize().width : 0;
  if (levels[row] != nullptr) levels[row]->setPosition(markX + markWidth, y);
}

// Computes the first row's height from rowBase and not from where the row is now, so repeated
// calls do not drift: with a base of 100 and a label 40 high it sits at 120, or at 100 when the
// second slot is empty. Rows count from 0 here, so index 1 is the hidden one.
void AttackRows::applyRowRule(const std::vector<Util::BULLET_TYPE>& bullets, float rowBase) {
  const bool secondEmpty = bullets.size() < 2 || bullets[1] == Util::BULLET_TYPE_NONE;
  const float first = secondEmpty ? rowBase : rowBase + heightOf(labels[0]) / 4 + 10;
  placeRow(0, first);
  for (eng::Node* node : {static_cast<eng::Node*>(labels[1]), static_cast<eng::Node*>(marks[1]),
                          static_cast<eng::Node*>(levels[1])}) {
    if (node != nullptr) node->setVisible(!secondEmpty);
  }
}

void AttackRows::showLabels(const CharacterPictures& pictures) {
  for (int row = 0; row < 3; ++row) {
    if (labels[row] != nullptr) labels[row]->setTexture(pictures.labels[row]);
  }
}

// Reads three values, one per row from the top; the caller's array must hold that many.
void AttackRows::showLevels(const int values[3]) {
  for (int row = 0; row < 3; ++row) {
    if (levels[row] != nullptr) levels[row]->setNum(values[row]);
  }
}
