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

// The support-character picker of the selection page: icons of the characters that may support
// the current main character, the chosen one's large picture with the pair's friendship and
// its own attack rows, and OK. Tapping an icon stores the choice at once; OK runs the page's
// refresh and closes. The dialog swallows every touch while open; its nodes are its children.
class SelectSupportCharacterLayer : public ModalLayer {
 public:
  using Callback = std::function<void()>;

  static SelectSupportCharacterLayer* create(Callback callback);
  bool init(Callback callback);
  void createUI();
  void addCharacterLayout();
  TapSprite* addCharacterButton(int character);
  void updateWindow();
  void updateCharactorZOrder(int character);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void back() override;

  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }
  eng::Sprite* getBigPicture() const { return bigPicture; }
  WidthVariableNumber* getFriendshipNumber() const { return friendshipNumber; }
  const AttackRows& getRows() const { return rows; }

 private:
  float rowBase() const;
  void ok();

  eng::RefVector<TapSprite> buttons;
  eng::Sprite* bigPicture = nullptr;
  WidthVariableNumber* friendshipNumber = nullptr;
  AttackRows rows;
  Callback callback;
};
