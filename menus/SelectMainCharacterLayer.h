#pragma once

#include <functional>
#include <vector>

#include "engine/RefVector.h"
#include "foundation/ModalLayer.h"
#include "foundation/Util.h"
#include "menus/AttackRows.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class TapSprite;
class WidthVariableNumber;

// The main-character picker of the selection page: icons of the offered characters, the chosen
// one's large picture with level, experience to the next level, HP and attack rows, and OK.
// Tapping an icon stores the choice at once; OK runs the page's refresh and closes. The dialog
// swallows every touch while open; its nodes are its children.
class SelectMainCharacterLayer : public ModalLayer {
 public:
  using Callback = std::function<void()>;

  static SelectMainCharacterLayer* create(Callback callback);
  bool init(Callback callback);
  void createUI();
  void addCharacterLayout();
  // The icon of one character, or null for a character without one.
  TapSprite* addCharacterButton(int character);
  void updateWindow();
  // Greys every icon and shows the chosen one in full colour.
  void updateCharactorZOrder(int character);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void back() override;

  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }
  eng::Sprite* getBigPicture() const { return bigPicture; }
  WidthVariableNumber* getLevelNumber() const { return levelNumber; }
  WidthVariableNumber* getExpNumber() const { return expNumber; }
  WidthVariableNumber* getHpNumber() const { return hpNumber; }
  const AttackRows& getRows() const { return rows; }

 private:
  float rowBase() const;
  void ok();

  eng::RefVector<TapSprite> buttons;
  eng::Sprite* bigPicture = nullptr;
  WidthVariableNumber* levelNumber = nullptr;
  WidthVariableNumber* expNumber = nullptr;
  WidthVariableNumber* hpNumber = nullptr;
  AttackRows rows;
  Callback callback;
};
