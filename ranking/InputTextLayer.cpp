#include "ranking/InputTextLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "ranking/FormText.h"
#include "ranking/NetworkData.h"

InputTextLayer* InputTextLayer::create() {
  return eng::createAutoreleased<InputTextLayer>();
}

bool InputTextLayer::init() {
  if (!ModalLayer::init()) return false;

  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 192)), 0);

  auto* window = eng::Sprite::create("ranking_name_window.png");
  window->setPosition(ViewPoint::center(0, 0));
  addChild(window, 0);

  auto* background = eng::Scale9Sprite::create("ranking_name_edit.png");
  editBox = eng::EditBox::create(background->getOriginalSize(), background);
  editBox->setPosition(ViewPoint::center(0, 0));
  editBox->setFontName("");
  editBox->setFontSize(45);
  editBox->setFontColor(eng::Color3B(0, 0, 0));
  editBox->setPlaceHolder(
      FormText::validUtf8(GameData::getInstance()->getUserName(), MAX_NAME_CHARS));
  editBox->setPlaceholderFontColor(eng::Color3B(166, 166, 166));
  editBox->setReturnType(eng::EditBox::ReturnType::Done);
  editBox->setInputMode(eng::EditBox::InputMode::SingleLine);
  editBox->setDelegate(this);
  addChild(editBox, 0);

  okButton = TapSprite::create("common_btn_long_ok.png", "common_btn_long_ok_on.png");
  okButton->setPosition(ViewPoint::bottom(-100, 300));
  okButton->setEndedCallback([this](eng::Ref*) { ok(); });
  addChild(okButton, 0);

  cancelButton = TapSprite::create("common_btn_cancel.png", "common_btn_cancel_on.png");
  cancelButton->setPosition(ViewPoint::bottom(100, 300));
  cancelButton->setEndedCallback([this](eng::Ref*) { cancel(); });
  addChild(cancelButton, 0);

  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  // A touch taken from the dialog (the keyboard, the system) must not leave a button pressed.
  listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
    okButton->touchCancelled(t, e);
    cancelButton->touchCancelled(t, e);
  };
  return true;
}

void InputTextLayer::setOkCallback(const Callback& callback) {
  okCallback = callback;
}

void InputTextLayer::setCancellCallback(const Callback& callback) {
  cancelCallback = callback;
}

void InputTextLayer::back() {}

bool InputTextLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  okButton->touchBegan(touch, event);
  cancelButton->touchBegan(touch, event);
  return true;
}

void InputTextLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  okButton->touchMoved(touch, event);
  cancelButton->touchMoved(touch, event);
}

void InputTextLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  okButton->touchEnded(touch, event);
  cancelButton->touchEnded(touch, event);
}

void InputTextLayer::onEditingBegan(eng::EditBox*) {}
void InputTextLayer::onEditingEnded(eng::EditBox*) {}
// The field refuses at once what the name will not keep, so it never shows a name that the
// return would quietly shorten.
void InputTextLayer::onTextChanged(eng::EditBox* box, const std::string& typed) {
  std::string kept = FormText::name(typed, MAX_NAME_CHARS);
  if (kept != typed) box->setText(kept);
}

void InputTextLayer::onReturn(eng::EditBox* box) {
  // The name ends up in every ranking reply line; it is kept short, on one line and free of
  // the reply's separators so that no name can break the lists of other players.
  text = FormText::name(box->getText(), MAX_NAME_CHARS);
  eng::logf("InputTextLayer", "editBoxReturn text:%s", text.c_str());
}

void InputTextLayer::ok() {
  // The dialog may be released by the removal below; nothing of it is used after that.
  eng::RefPtr<InputTextLayer> keep(this);
  GameData* data = GameData::getInstance();
  data->setUserName(text);
  NetworkData::getInstance()->post(NetworkData::NtName{data->getUUID(), text});
  if (okCallback) okCallback();
  removeFromParent();
}

void InputTextLayer::cancel() {
  eng::RefPtr<InputTextLayer> keep(this);
  if (cancelCallback) cancelCallback();
  removeFromParent();
}
