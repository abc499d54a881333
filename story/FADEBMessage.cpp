#include "story/FADEBMessage.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"

FADEBMessage* FADEBMessage::create() {
  return eng::createAutoreleased<FADEBMessage>();
}

bool FADEBMessage::init() {
  if (!Message::init()) return false;
  addChild(eng::LayerColor::create(eng::Color4B::BLACK));
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  label = eng::Label::createWithSystemFont("", "", 30);
  label->setTextColor(eng::Color4B::WHITE);
  label->setPosition(window.width / 2, window.height / 2);
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  addChild(label);
  state = ANIMATION;
  return true;
}

void FADEBMessage::addText(std::string text) {
  state = ANIMATION;
  label->setString(text);
  label->setOpacity(0);
  label->stopAllActions();
  label->runAction(eng::Sequence::create(eng::FadeIn::create(FADE_SECONDS),
                                         eng::CallFunc::create([this] { state = WAIT; })));
}

void FADEBMessage::deleteText() {
  label->setString("");
}

void FADEBMessage::next() {
  if (state == WAIT) {
    state = NEXT;
  } else if (state == ANIMATION) {
    // The fade completes at once; the call at its end never runs.
    label->stopAllActions();
    label->setOpacity(255);
    state = WAIT;
  }
}
