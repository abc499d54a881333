/*
 * Types a page of text: addText splits the text and makes a label for each new line, and update
 * types the lines or, after a tap has set SKIP, shows them all at once. Both ways lead to WAIT,
 * where a tap gives NEXT; deleteText empties the page and sets END.
 */
#include "story/NVLMessage.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "foundation/GameUtility.h"

namespace {

constexpr const char* kTag = "NVLMessage";
constexpr float kTextSize = 30;
constexpr float kTextWidth = 500;

}  // namespace

NVLMessage* NVLMessage::create() {
  return eng::createAutoreleased<NVLMessage>();
}

bool NVLMessage::init() {
  if (!Message::init()) return false;
  addChild(eng::LayerColor::create(eng::Color4B::WHITE));
  nextPos = firstLinePosition();
  state = ANIMATION;
  return true;
}

eng::Vec2 NVLMessage::firstLinePosition() const {
  const eng::Size window = eng::Director::getInstance()->getWinSize();
  return eng::Vec2(window.width / 6, 2 * window.height / 3);
}

void NVLMessage::addText(std::string text) {
  eng::logf(kTag, "text:%s", text.c_str());
  splitLines(eng::Label::sanitizeUtf8(text), lines);
  // splitLines appends to lines, so only lines without a label get one and both lists stay paired
  // by index: with two lines on the page and one added, i is 2 alone.
  for (size_t i = labels.size(); i < lines.size(); ++i) {
    eng::Label* label = eng::Label::createWithSystemFont("", "", kTextSize);
    label->setTextColor(eng::Color4B::BLACK);
    // Anchored at the top left, so that nextPos.y minus a label's height is the top of the line
    // below.
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setWidth(kTextWidth);
    label->setPosition(nextPos);
    addChild(label, 0);
    labels.pushBack(label);
  }
  state = ANIMATION;
  elapsed = 0;
}

void NVLMessage::deleteText() {
  eng::logf(kTag, "del");
  clearLines(firstLinePosition(), TYPING_SPEED);
  state = END;
}

void NVLMessage::next() {
  if (state == ANIMATION) {
    // The tap only marks the skip; the next update shows the lines and sets WAIT.
    state = SKIP;
  } else if (state == WAIT) {
    state = NEXT;
  }
}

void NVLMessage::update(float dt) {
  if (state == ANIMATION) {
    updateTyping(dt);
  } else if (state == SKIP) {
    updateSkip();
  }
}

void NVLMessage::updateTyping(float dt) {
  // A page opened without text waits for text or a tap.
  if (allLinesTyped()) return;
  if (typeLine(dt)) state = WAIT;
}

void NVLMessage::updateSkip() {
  showAllLines();
  state = WAIT;
}
