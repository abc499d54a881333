#include "stage/DialogLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"

DialogLayer* DialogLayer::create(const std::vector<std::string>& lines) {
  return eng::createAutoreleased<DialogLayer>(lines);
}

bool DialogLayer::init(const std::vector<std::string>& lines) {
  if (!ModalLayer::init()) return false;
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 127)));

  if (auto* frame = eng::Sprite::create("common_window.png")) {
    frame->setPosition(ViewPoint::center(0, 0));
    addChild(frame);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* label =
        eng::Label::createWithSystemFont(lines[i], "", FONT_SIZE, eng::Size::ZERO,
                                         eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (!label) continue;
    label->setTextColor(eng::Color4B(0, 0, 0, 255));
    label->setPosition(ViewPoint::center(0, -LINE_STEP * static_cast<float>(i)));
    addChild(label);
  }

  if (listener) {
    // Nothing may touch the dialog after it leaves its parent: that can be its last reference.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
      removeFromParent();
      return true;
    };
  }
  return true;
}

void DialogLayer::back() {
  eng::logf("DialogLayer", "dialog back key");
}
