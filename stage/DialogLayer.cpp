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
  // The lines stand one under another, each as tall as its label plus a gap, and the block
  // is centred on the window: a single line sits at the centre.
  std::vector<eng::Label*> labels;
  float blockHeight = 0;
  for (const std::string& line : lines) {
    auto* label = eng::Label::createWithSystemFont(
        line, "", FONT_SIZE, eng::Size::ZERO, eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (!label) continue;
    label->setTextColor(eng::Color4B(0, 0, 0, 255));
    blockHeight += label->getContentSize().height + (labels.empty() ? 0 : LINE_GAP);
    labels.push_back(label);
  }
  float top = ViewPoint::center(0, 0).y + blockHeight / 2;
  for (eng::Label* label : labels) {
    const float height = label->getContentSize().height;
    label->setPosition(eng::Vec2(ViewPoint::center(0, 0).x, top - height / 2));
    top -= height + LINE_GAP;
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
