/*
 * Holds what the story windows share: the optional updates only log, the per-frame step does
 * nothing, and splitLines cuts a text at its line breaks.
 */
#include "story/Message.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kTag = "Message";
}

void Message::updateName(std::string) {
  eng::logf(kTag, "updateName is abstract method. need override it.");
}

void Message::updatePerson(std::string) {
  eng::logf(kTag, "updatePerson is abstract method. need override it.");
}

void Message::updateTitle(std::string) {
  eng::logf(kTag, "updateTitle is abstract method. need override it.");
}

Message::STATE Message::getState() const {
  return state;
}

void Message::setState(STATE value) {
  state = value;
}

void Message::update(float) {}

void Message::splitLines(const std::string& text, std::vector<std::string>& lines) {
  const std::string mark = LINE_BREAK;
  size_t start = 0;
  while (true) {
    size_t at = text.find(mark, start);
    if (at == std::string::npos) {
      // A text without a break, even an empty one, is added as one line.
      lines.push_back(text.substr(start));
      return;
    }
    std::string before = text.substr(start, at - start);
    start = at + mark.size();
    // "a@n" ends here with the single line "a", while "a@n@nb" goes on and gives "a", one blank
    // and "b".
    if (start >= text.size()) {
      lines.push_back(before);
      return;
    }
    lines.push_back(before.empty() ? " " : before);
  }
}
