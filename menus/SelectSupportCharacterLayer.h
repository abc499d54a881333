#pragma once

#include "menus/CharacterPickerLayer.h"

class TapSprite;
class WidthVariableNumber;

// The support-character picker of the selection page: icons of the characters that may support
// the current main character, the chosen one's large picture with the pair's friendship and
// its own attack rows, and OK. Tapping an icon stores the choice at once; OK runs the page's
// refresh and closes. The dialog swallows every touch while open; its nodes are its children.
class SelectSupportCharacterLayer : public CharacterPickerLayer {
 public:
  static SelectSupportCharacterLayer* create(Callback callback);
  void addCharacterLayout() override;
  // The icon of one character, or null for a character without one.
  TapSprite* addCharacterButton(int character);
  void updateWindow() override;

  WidthVariableNumber* getFriendshipNumber() const { return friendshipNumber; }

 protected:
  const char* pickerName() const override;

 private:
  WidthVariableNumber* friendshipNumber = nullptr;
};
