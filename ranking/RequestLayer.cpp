#include "ranking/RequestLayer.h"

#include "engine/EditBox.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "ranking/NetworkData.h"

RequestLayer* RequestLayer::create() {
  return eng::createAutoreleased<RequestLayer>();
}

bool RequestLayer::init() {
  if (!ModalLayer::init()) return false;

  for (const char* file : {"request_bg.png", "request_window_field.png"}) {
    eng::Sprite* picture = eng::Sprite::create(file);
    if (picture == nullptr) continue;
    picture->setPosition(ViewPoint::center(0, 0));
    addChild(picture, 0);
  }

  eng::Scale9Sprite* field = eng::Scale9Sprite::create("request_input_field.png");
  if (field != nullptr) {
    editBox = eng::EditBox::create(field->getContentSize(), field);
  }
  if (editBox != nullptr) {
    editBox->setPosition(ViewPoint::center(0, 0));
    editBox->setFontName("");
    editBox->setFontSize(30);
    editBox->setFontColor(eng::Color3B(0, 0, 0));
    editBox->setPlaceHolder("要望を入力");
    editBox->setPlaceholderFontSize(30);
    editBox->setPlaceholderFontColor(eng::Color3B(166, 166, 166));
    editBox->setReturnType(eng::EditBox::ReturnType::Default);
    editBox->setInputMode(eng::EditBox::InputMode::Any);
    editBox->setDelegate(this);
    addChild(editBox, 0);
  } else {
    eng::logf("ranking", "request field could not be built");
  }

  sendButton = TapSprite::create("setting_btn_send.png", "setting_btn_send_on.png");
  if (sendButton != nullptr) {
    sendButton->setPosition(ViewPoint::bottom(0, 100));
    sendButton->setEndedCallback([this](eng::Ref*) { send(); });
    addChild(sendButton, 0);
  }

  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    if (sendButton != nullptr) sendButton->touchBegan(touch, event);
    return true;
  };
  listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    if (sendButton != nullptr) sendButton->touchMoved(touch, event);
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    if (sendButton != nullptr) sendButton->touchEnded(touch, event);
  };
  return true;
}

void RequestLayer::send() {
  GameData* data = GameData::getInstance();
  NetworkData::getInstance()->post(
      NetworkData::NtRequest{data->getUUID(), data->getUserName(), text});
  eng::RefPtr<RequestLayer> keep(this);
  removeFromParent();
}

void RequestLayer::back() {}

void RequestLayer::onEditingBegan(eng::EditBox*) {}
void RequestLayer::onEditingEnded(eng::EditBox*) {}
void RequestLayer::onTextChanged(eng::EditBox*, const std::string&) {}

void RequestLayer::onReturn(eng::EditBox* box) {
  eng::logf("ranking", "editBoxReturn text:%s", box->getText().c_str());
  text = box->getText();
}
