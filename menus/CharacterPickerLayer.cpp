/*
 * Runs the shared life of a character picker: init() builds the shade, the OK button and the
 * derived picker's figures, and ok() or back() takes the dialog down. Derived classes supply the
 * figures through addCharacterLayout() and their contents through updateWindow(), using the
 * helpers here to add sprites and numbers.
 */
#include "menus/CharacterPickerLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterIcons.h"
#include "menus/DialogFrame.h"
#include "menus/NodeMeasure.h"

namespace {
const eng::Vec2 kMiddleLeft(0, 0.5f);
}

// Reaches pure virtual methods through createUI(), so it must be called on a finished object and
// never from a constructor.
bool CharacterPickerLayer::init(Callback onClose) {
  if (!ModalLayer::init()) return false;
  createUI();
  DialogFrame::routeTouches(listener, this);
  callback = std::move(onClose);
  return true;
}

void CharacterPickerLayer::createUI() {
  addChild(DialogFrame::createShade(), 1);
  if (TapSprite* okButton = DialogFrame::createOkButton([this] { ok(); })) {
    addChild(okButton, 2);
    buttons.pushBack(okButton);
  }
  // The layout comes first, since updateWindow() fills in the nodes it made.
  addCharacterLayout();
  updateWindow();
}

eng::Sprite* CharacterPickerLayer::addPlaced(const char* file,
                                             const std::function<eng::Vec2(eng::Size)>& place) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(place(sprite->getContentSize()));
  addChild(sprite, 2);
  return sprite;
}

WidthVariableNumber* CharacterPickerLayer::addNumber(int value, eng::Vec2 position) {
  WidthVariableNumber* number =
      WidthVariableNumber::create(value, "common_number_2.png", 0, 20, kMiddleLeft);
  if (number == nullptr) {
    eng::logf("menu", "number strip common_number_2.png missing");
    return nullptr;
  }
  number->setPosition(position);
  addChild(number, 2);
  return number;
}

// Needs the big picture in place: centred at y 500 and 400 high, it gives 400.
float CharacterPickerLayer::rowBase() const {
  return positionOf(bigPicture).y - sizeOf(bigPicture).height / 4;
}

void CharacterPickerLayer::updateCharactorZOrder(int character) {
  CharacterIcons::highlight(this, character);
}

void CharacterPickerLayer::ok() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  // Removal may drop the last reference to this dialog, and the callback being run is its member;
  // the extra reference keeps both alive until the end.
  eng::RefPtr<CharacterPickerLayer> keep(this);
  if (callback) callback();
  removeFromParent();
}

void CharacterPickerLayer::back() {
  // Keeps the object alive for pickerName() after the removal. The callback is not called on this
  // path.
  eng::RefPtr<CharacterPickerLayer> keep(this);
  removeFromParent();
  eng::logf("menu", "%s back", pickerName());
}
