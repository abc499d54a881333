/*
 * Makes the shade and OK button that menu dialogs attach to themselves.
 */
#include "menus/DialogFrame.h"

#include "engine/scene/LayerColor.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"

// Alpha 192 of 255 lets about a quarter of the page show through.
eng::LayerColor* DialogFrame::createShade() {
  return eng::LayerColor::create(eng::Color4B(0, 0, 0, 192));
}

TapSprite* DialogFrame::createOkButton(std::function<void()> onOk) {
  TapSprite* okButton = TapSprite::create("common_btn_ok.png", "common_btn_ok_on.png");
  if (okButton == nullptr) return nullptr;
  okButton->setPosition(ViewPoint::bottom(0, 3 * okButton->getContentSize().height));
  // Runs on release, not on touch-down.
  okButton->setEndedCallback([onOk](eng::Ref*) { onOk(); });
  return okButton;
}
