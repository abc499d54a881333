#include "story/FADEMessage.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "foundation/UtilHV.h"

FADEMessage* FADEMessage::create() {
  return eng::createAutoreleased<FADEMessage>();
}

bool FADEMessage::init() {
  if (!Message::init()) return false;
  addChild(eng::LayerColor::create(eng::Color4B::WHITE));
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  label = UtilHV::createLabel("", 34, static_cast<int>(window.width / 2),
                              static_cast<int>(window.height / 2));
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  addChild(label);
  state = ANIMATION;
  return true;
}

void FADEMessage::addText(std::string text) {
  eng::logf("FADEMessage", "text:%s", text.c_str());
  state = ANIMATION;
  label->setString(text);
  label->setOpacity(0);
  label->stopAllActions();
  label->runAction(eng::Sequence::create(eng::FadeIn::create(FADE_SECONDS),
                                         eng::CallFunc::create([this] { state = WAIT; })));
}

void FADEMessage::deleteText() {
  label->setString("");
}

void FADEMessage::next() {
  if (state == WAIT) {
    state = NEXT;
  } else if (state == ANIMATION) {
    // The fade completes at once; the call at its end never runs.
    label->stopAllActions();
    label->setOpacity(255);
    state = WAIT;
  }
}
