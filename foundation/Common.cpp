/*
 * Parses and cuts text by hand, so that a malformed number gives a value and no exception. The
 * functions work on their own copies of the arguments and keep no state between calls.
 */
#include "foundation/Common.h"

#include <cctype>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "foundation/GameUtility.h"

int Common::stoi(std::string text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops before further digits could overflow 64 bits. One past INT_MAX is still let through,
    // because "-2147483648" needs that magnitude to give INT_MIN.
    if (value > int64_t{INT_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string Common::to_string(int value) {
  return std::to_string(value);
}

std::vector<std::string> Common::split(std::string text, std::string delimiter) {
  std::vector<std::string> pieces;
  if (delimiter.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  size_t start = 0;
  for (size_t at = text.find(delimiter); at != std::string::npos;
       at = text.find(delimiter, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
  // Runs even when nothing is left: "a,b," cut at "," gives "a", "b" and "", and an empty text
  // gives one empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

bool Common::match(std::string a, std::string b) {
  return a == b;
}

std::vector<std::string> Common::fileToLine(std::string file) {
  std::string contents = eng::FileUtils::getInstance()->getStringFromFile(file);
  eng::logf("Common", "contents = %s", contents.c_str());
  std::vector<std::string> lines;
  size_t start = 0;
  // A newline at the very end adds no empty line, but blank lines in between are kept.
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string line = contents.substr(start, end - start);
    lines.push_back(line.substr(0, line.find('\r')));
    start = end + 1;
  }
  return lines;
}

std::string Common::strReplace(std::string text, std::string from, std::string to) {
  return GameUtility::strReplace(text, from, to);
}
