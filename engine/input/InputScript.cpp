/*
 * Turns script text into input records, all or nothing. The file form reads the whole file and
 * passes it to the text form, which splits each line into tokens, checks them with the small
 * parsers and collects records in a local list. The caller's list is cleared at the start and
 * filled only after the last line has passed and the records are sorted by frame, so a failure
 * leaves it empty.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Checks for digits first because strtoull would accept a sign and wrap "-1" to a huge value;
// ERANGE then catches numbers too large for the type.
bool parseFrame(const std::string& token, uint64_t& frame) {
  if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  frame = std::strtoull(token.c_str(), nullptr, 10);
  return errno != ERANGE;
}

// Accepts 0 to 1000000 inclusive; "12a" fails because end stops at the a. On failure value is
// untouched.
bool parseInteger(const std::string& token, int& value) {
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(token.c_str(), &end, 10);
  if (token.empty() || *end != '\0' || errno == ERANGE || parsed < 0 || parsed > 1000000) {
    return false;
  }
  value = static_cast<int>(parsed);
  return true;
}

// strtod also reads "nan" and "inf", so the finite check is needed; "1e6" passes and "1e7" does
// not.
bool parseCoordinate(const std::string& token, float& value) {
  char* end = nullptr;
  double parsed = std::strtod(token.c_str(), &end);
  if (token.empty() || *end != '\0' || !std::isfinite(parsed) || std::fabs(parsed) > 1e6) {
    return false;
  }
  value = static_cast<float>(parsed);
  return true;
}

}  // namespace

bool InputScript::parse(const std::string& text, std::vector<InputEvent>& events,
                        std::string& error) {
  events.clear();
  std::vector<InputEvent> parsed;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  auto bad = [&](const std::string& what) {
    error = "line " + std::to_string(lineNumber) + ": " + what + ": \"" + line + "\"";
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Windows line endings leave a \r here; the token split would skip it, but an error message
    // would quote it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    for (std::string token; fields >> token;) tokens.push_back(token);
    if (tokens.empty() || tokens[0][0] == '#') continue;

    uint64_t frame = 0;
    if (!parseFrame(tokens[0], frame)) return bad("the frame must be a whole number");
    if (tokens.size() < 2) return bad("missing event kind");
    const std::string& kind = tokens[1];
    if (kind == "key") {
      if (tokens.size() != 3 || tokens[2] != "back") return bad("expected \"key back\"");
      // One script line becomes a press and a release on the same frame; the stable sort keeps
      // them in that order.
      parsed.push_back(InputEvent::keyEvent(InputEvent::Kind::KeyPressed, KeyCode::Back, frame));
      parsed.push_back(InputEvent::keyEvent(InputEvent::Kind::KeyReleased, KeyCode::Back, frame));
      continue;
    }
    InputEvent::Kind touchKind;
    if (kind == "down")
      touchKind = InputEvent::Kind::TouchBegan;
    else if (kind == "move")
      touchKind = InputEvent::Kind::TouchMoved;
    else if (kind == "up")
      touchKind = InputEvent::Kind::TouchEnded;
    else if (kind == "cancel")
      touchKind = InputEvent::Kind::TouchCancelled;
    else
      return bad("unknown event kind \"" + kind + "\"");
    if (tokens.size() != 5) return bad("expected FRAME " + kind + " ID X Y");
    int id = 0;
    float x = 0, y = 0;
    if (!parseInteger(tokens[2], id)) return bad("the touch id must be a small whole number");
    if (!parseCoordinate(tokens[3], x) || !parseCoordinate(tokens[4], y)) {
      return bad("bad coordinates");
    }
    parsed.push_back(InputEvent::touch(touchKind, id, x, y, frame));
  }
  // Lines may be grouped by finger rather than by time; play them by frame, keeping file order.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  events = std::move(parsed);
  error.clear();
  return true;
}

bool InputScript::parseFile(const std::string& path, std::vector<InputEvent>& events,
                            std::string& error) {
  events.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (!parse(content.str(), events, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace eng
