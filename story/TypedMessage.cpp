/*
 * Types lines one after another: lineIndex picks the line, elapsed times speed gives how many of
 * its characters show, and nextPos moves down by each finished label's height. lines and labels
 * are read with the same index, so each line needs its label before typing starts.
 */
#include "story/TypedMessage.h"

#include "engine/scene/Label.h"
#include "foundation/GameUtility.h"

bool TypedMessage::typeLine(float dt) {
  eng::Label* label = labels.at(lineIndex);
  const std::string shown = GameUtility::eraseScriptStr(lines[lineIndex]);
  elapsed += dt;
  const int count = static_cast<int>(elapsed * speed);
  // This compares the text set by an earlier tick, so a line is finished one tick after its last
  // character appears.
  if (label->getString() == shown) {
    nextPos.y -= label->getContentSize().height;
    ++lineIndex;
    if (allLinesTyped()) return true;
    labels.at(lineIndex)->setPosition(nextPos);
    elapsed = 0;
    return false;
  }
  label->setString(GameUtility::substr_utf8(shown, 0, count));
  return false;
}

void TypedMessage::showAllLines() {
  for (; lineIndex < static_cast<int>(lines.size()); ++lineIndex) {
    eng::Label* label = labels.at(lineIndex);
    label->setString(GameUtility::eraseScriptStr(lines[lineIndex]));
    label->setPosition(nextPos);
    nextPos.y -= label->getContentSize().height;
  }
}

void TypedMessage::clearLines(eng::Vec2 origin, float typingSpeed) {
  for (eng::Label* label : labels) label->removeFromParent();
  labels.clear();
  lines.clear();
  lineIndex = 0;
  elapsed = 0;
  speed = typingSpeed;
  nextPos = origin;
}
