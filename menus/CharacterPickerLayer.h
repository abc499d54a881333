#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "menus/AttackRows.h"
#include "menus/TapButtonsLayer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class TapSprite;
class WidthVariableNumber;

// What the two character pickers of the selection page have in common: the shaded frame with
// OK, the chosen character's large picture and attack rows, icons that grey all but the chosen
// one, and closing with OK or back. Each picker lays out its own figures and says which
// character it shows. The dialog swallows every touch while open; its nodes are its children.
class CharacterPickerLayer : public TapButtonsLayer {
 public:
  using Callback = std::function<void()>;

  using ModalLayer::init;
  bool init(Callback callback);
  void createUI();
  virtual void addCharacterLayout() = 0;
  virtual void updateWindow() = 0;
  // Greys every icon and shows the chosen one in full colour.
  void updateCharactorZOrder(int character);

  void back() override;

  eng::Sprite* getBigPicture() const { return bigPicture; }
  const AttackRows& getRows() const { return rows; }

 protected:
  // A sprite added at z-order 2 and placed by a rule that may look at its own size.
  eng::Sprite* addPlaced(const char* file, const std::function<eng::Vec2(eng::Size)>& place);
  WidthVariableNumber* addNumber(int value, eng::Vec2 position);
  float rowBase() const;
  // The class name the back log line carries.
  virtual const char* pickerName() const = 0;

  eng::Sprite* bigPicture = nullptr;
  AttackRows rows;

 private:
  void ok();

  Callback callback;
};
