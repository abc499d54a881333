/*
 * Builds the black kind of fade card: init makes an empty white label at the window's centre and
 * hands it to initCard, which makes it a child.
 */
#include "story/FADEBMessage.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

FADEBMessage* FADEBMessage::create() {
  return eng::createAutoreleased<FADEBMessage>();
}

bool FADEBMessage::init() {
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  eng::Label* text = eng::Label::createWithSystemFont("", "", 30);
  text->setTextColor(eng::Color4B::WHITE);
  text->setPosition(window.width / 2, window.height / 2);
  return initCard(eng::Color4B::BLACK, text, FADE_SECONDS);
}
