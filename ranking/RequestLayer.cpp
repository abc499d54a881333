/*
 * Builds a form from an edit box and a send button and posts the text entered. The text travels in
 * two steps: the box calls onReturn(), which stores a filtered copy in the text field, and send()
 * posts that copy without asking the box again. Touches arrive at the layer's own listener and are
 * handed on to the button by direct calls, so a touch handler added here must keep forwarding
 * them.
 */
#include "ranking/RequestLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "ranking/FormText.h"
#include "ranking/NetworkData.h"

RequestLayer* RequestLayer::create() {
  return eng::createAutoreleased<RequestLayer>();
}

bool RequestLayer::init() {
  if (!ModalLayer::init()) return false;

  auto* background = eng::Sprite::create("request_bg.png");
  background->setPosition(ViewPoint::center(0, 0));
  addChild(background, 0);

  auto* field = eng::Sprite::create("request_window_field.png");
  field->setPosition(ViewPoint::center(0, 0));
  addChild(field, 0);

  // This sprite is handed to the edit box as its background and gives the box its size, so it is
  // not added to the layer as a child of its own.
  auto* input = eng::Scale9Sprite::create("request_input_field.png");
  editBox = eng::EditBox::create(input->getOriginalSize(), input);
  editBox->setPosition(ViewPoint::center(0, 0));
  editBox->setFontName("");
  editBox->setFontSize(30);
  editBox->setFontColor(eng::Color3B(0, 0, 0));
  editBox->setPlaceHolder("要望を入力");
  editBox->setPlaceholderFontSize(30);
  editBox->setPlaceholderFontColor(eng::Color3B(166, 166, 166));
  editBox->setReturnType(eng::EditBox::ReturnType::Default);
  editBox->setInputMode(eng::EditBox::InputMode::Any);
  // The field refuses what would pass the cap as it is typed, so it shows what is sent.
  editBox->setMaxLength(MAX_TEXT_CHARS);
  // Without the delegate onReturn() is not called and the stored text stays empty.
  editBox->setDelegate(this);
  addChild(editBox, 0);

  sendButton = TapSprite::create("setting_btn_send.png", "setting_btn_send_on.png");
  sendButton->setPosition(ViewPoint::bottom(0, 100));
  sendButton->setEndedCallback([this](eng::Ref*) { send(); });
  addChild(sendButton, 0);

  // The listener comes from the base class, so ModalLayer::init() has to run before these handlers
  // are set.
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
  listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
  listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
    sendButton->touchCancelled(t, e);
  };
  return true;
}

// The back key leaves the form open; send() is what closes it.
void RequestLayer::back() {}

// Returns true wherever the touch lands, which claims it and brings the later move, end and cancel
// events to this layer. The button decides for itself whether it was hit.
bool RequestLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  sendButton->touchBegan(touch, event);
  return true;
}

void RequestLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  sendButton->touchMoved(touch, event);
}

void RequestLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  sendButton->touchEnded(touch, event);
}

void RequestLayer::onEditingBegan(eng::EditBox*) {}
void RequestLayer::onEditingEnded(eng::EditBox*) {}
void RequestLayer::onTextChanged(eng::EditBox*, const std::string&) {}

void RequestLayer::onReturn(eng::EditBox* box) {
  // Line breaks are the player's; the cap (which the field already keeps) stops one pasted
  // document from becoming the body.
  text = FormText::request(box->getText(), MAX_TEXT_CHARS);
  eng::logf("RequestLayer", "editBoxReturn text:%s", text.c_str());
}

void RequestLayer::send() {
  // removeFromParent() can release the last other reference to the layer while its own button's
  // callback is running; this one keeps the layer alive until the function returns.
  eng::RefPtr<RequestLayer> keep(this);
  GameData* data = GameData::getInstance();
  NetworkData::getInstance()->post(
      NetworkData::NtRequest{data->getUUID(), data->getUserName(), text});
  removeFromParent();
}
