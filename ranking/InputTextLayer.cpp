#include "ranking/InputTextLayer.h"

#include "engine/EditBox.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "ranking/NetworkData.h"

InputTextLayer* InputTextLayer::create() {
  return eng::createAutoreleased<InputTextLayer>();
}

bool InputTextLayer::init() {
  if (!ModalLayer::init()) return false;

  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 192)), 0);
  if (eng::Sprite* window = eng::Sprite::create("ranking_name_window.png")) {
    window->setPosition(ViewPoint::center(0, 0));
    addChild(window, 0);
  }

  eng::Scale9Sprite* field = eng::Scale9Sprite::create("ranking_name_edit.png");
  eng::EditBox* box =
      field != nullptr ? eng::EditBox::create(field->getContentSize(), field) : nullptr;
  if (box != nullptr) {
    box->setPosition(ViewPoint::center(0, 0));
    box->setFontName("");
    box->setFontSize(45);
    box->setFontColor(eng::Color3B(0, 0, 0));
    box->setPlaceHolder(GameData::getInstance()->getUserName());
    box->setPlaceholderFontColor(eng::Color3B(166, 166, 166));
    box->setReturnType(eng::EditBox::ReturnType::Done);
    box->setInputMode(eng::EditBox::InputMode::SingleLine);
    box->setDelegate(this);
    addChild(box, 0);
  } else {
    eng::logf("ranking", "name field could not be built");
  }

  okButton = TapSprite::create("common_btn_long_ok.png", "common_btn_long_ok_on.png");
  if (okButton != nullptr) {
    okButton->setPosition(ViewPoint::bottom(-100, 300));
    okButton->setEndedCallback([this](eng::Ref*) { ok(); });
    addChild(okButton, 0);
  }
  cancelButton = TapSprite::create("common_btn_cancel.png", "common_btn_cancel_on.png");
  if (cancelButton != nullptr) {
    cancelButton->setPosition(ViewPoint::bottom(100, 300));
    cancelButton->setEndedCallback([this](eng::Ref*) { cancel(); });
    addChild(cancelButton, 0);
  }

  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    for (TapSprite* button : {okButton, cancelButton}) {
      if (button != nullptr) button->touchBegan(touch, event);
    }
    return true;
  };
  listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    for (TapSprite* button : {okButton, cancelButton}) {
      if (button != nullptr) button->touchMoved(touch, event);
    }
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    for (TapSprite* button : {okButton, cancelButton}) {
      if (button != nullptr) button->touchEnded(touch, event);
    }
  };
  return true;
}

void InputTextLayer::setOkCallback(const Callback& callback) {
  okCallback = callback;
}

void InputTextLayer::setCancellCallback(const Callback& callback) {
  cancelCallback = callback;
}

void InputTextLayer::ok() {
  GameData* data = GameData::getInstance();
  data->setUserName(text);
  NetworkData::getInstance()->post(NetworkData::NtName{data->getUUID(), text});
  eng::RefPtr<InputTextLayer> keep(this);
  if (okCallback) okCallback();
  removeFromParent();
}

void InputTextLayer::cancel() {
  eng::RefPtr<InputTextLayer> keep(this);
  if (cancelCallback) cancelCallback();
  removeFromParent();
}

void InputTextLayer::back() {}

void InputTextLayer::onEditingBegan(eng::EditBox*) {}
void InputTextLayer::onEditingEnded(eng::EditBox*) {}
void InputTextLayer::onTextChanged(eng::EditBox*, const std::string&) {}

void InputTextLayer::onReturn(eng::EditBox* box) {
  eng::logf("ranking", "editBoxReturn text:%s", box->getText().c_str());
  text = box->getText();
}
