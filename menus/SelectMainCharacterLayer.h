#pragma once

#include "menus/CharacterPickerLayer.h"

class TapSprite;
class WidthVariableNumber;

// The main-character picker of the selection page: icons of the offered characters, the chosen
// one's large picture with level, experience to the next level, HP and attack rows, and OK.
// Tapping an icon stores the choice at once; OK runs the page's refresh and closes. The dialog
// swallows every touch while open; its nodes are its children.
class SelectMainCharacterLayer : public CharacterPickerLayer {
 public:
  static SelectMainCharacterLayer* create(Callback callback);
  void addCharacterLayout() override;
  // The icon of one character, or null for a character without one.
  TapSprite* addCharacterButton(int character);
  void updateWindow() override;

  WidthVariableNumber* getLevelNumber() const { return levelNumber; }
  WidthVariableNumber* getExpNumber() const { return expNumber; }
  WidthVariableNumber* getHpNumber() const { return hpNumber; }

 protected:
  const char* pickerName() const override;

 private:
  WidthVariableNumber* levelNumber = nullptr;
  WidthVariableNumber* expNumber = nullptr;
  WidthVariableNumber* hpNumber = nullptr;
};
