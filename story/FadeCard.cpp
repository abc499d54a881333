/*
 * Drives a card through its states: a new text starts in ANIMATION, reaches WAIT when the fade
 * ends or a tap cuts it short, and a tap in WAIT gives NEXT. initCard must succeed first, because
 * the other methods use label unchecked.
 */
#include "story/FadeCard.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

bool FadeCard::initCard(const eng::Color4B& backdrop, eng::Label* text, float seconds) {
  if (!Message::init() || text == nullptr) return false;
  addChild(eng::LayerColor::create(backdrop));
  label = text;
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  addChild(label);
  fadeSeconds = seconds;
  state = ANIMATION;
  return true;
}

void FadeCard::addText(std::string text) {
  state = ANIMATION;
  label->setString(text);
  label->setOpacity(0);
  // Drops the previous text's fade, whose closing call would otherwise set WAIT while the new text
  // is still fading in.
  label->stopAllActions();
  label->runAction(eng::Sequence::create(eng::FadeIn::create(fadeSeconds),
                                         eng::CallFunc::create([this] { state = WAIT; })));
}

void FadeCard::deleteText() {
  label->setString("");
}

void FadeCard::next() {
  if (state == WAIT) {
    state = NEXT;
  } else if (state == ANIMATION) {
    // The fade completes at once; the call at its end never runs.
    label->stopAllActions();
    label->setOpacity(255);
    state = WAIT;
  }
}
