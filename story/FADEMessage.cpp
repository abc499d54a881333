/*
 * Builds the white kind of fade card: init centres an empty label and leaves the rest to initCard,
 * and addText logs before it delegates.
 */
#include "story/FADEMessage.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "foundation/UtilHV.h"

FADEMessage* FADEMessage::create() {
  return eng::createAutoreleased<FADEMessage>();
}

bool FADEMessage::init() {
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  eng::Label* text = UtilHV::createLabel("", 34, static_cast<int>(window.width / 2),
                                         static_cast<int>(window.height / 2));
  return initCard(eng::Color4B::WHITE, text, FADE_SECONDS);
}

void FADEMessage::addText(std::string text) {
  eng::logf("FADEMessage", "text:%s", text.c_str());
  // The text is moved away here, so the log line has to come first.
  FadeCard::addText(std::move(text));
}
