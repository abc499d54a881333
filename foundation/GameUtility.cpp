/*
 * Cuts comma-separated text into rows of fields and edits UTF-8 strings by whole characters. A
 * script file is read in one piece and then takes the same path as text in memory, so both yield
 * equal rows. Character lengths come from the lead byte alone; continuation bytes are not checked.
 */
#include "foundation/GameUtility.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "engine/files/FileUtils.h"

namespace {

// Fields of one line, as a stream's field reader cuts them: a trailing comma adds nothing.
std::vector<std::string> splitFields(std::string_view line) {
  // "a,,b," yields "a", "" and "b": after the last comma start equals the line size and the loop
  // ends. An empty line yields no field.
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < line.size()) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) comma = line.size();
    fields.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  return fields;
}

// Bytes of the character starting at `at`, never past the end of the text.
size_t characterBytes(const std::string& text, size_t at) {
  size_t length = GameUtility::_bytesize(static_cast<unsigned char>(text[at]));
  return std::min(length, text.size() - at);
}

}  // namespace

std::vector<std::vector<std::string>> GameUtility::fileToContent(std::string file) {
  return textToContent(eng::FileUtils::getInstance()->getStringFromFile(file));
}

std::vector<std::vector<std::string>> GameUtility::textToContent(const std::string& contents) {
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string_view line = std::string_view(contents).substr(start, end - start);
    std::vector<std::string> fields;
    if (line.find('\r') == std::string_view::npos) {
      fields = splitFields(line);
    } else {
      // Carriage returns go wherever they stand, before the line is cut.
      std::string kept(line);
      std::erase(kept, '\r');
      fields = splitFields(kept);
    }
    // Keeps field 0 readable in every row, blank lines included. A newline at the very end of the
    // text adds no row.
    if (fields.empty()) fields.emplace_back();
    lines.push_back(std::move(fields));
    start = end + 1;
  }
  return lines;
}

std::string GameUtility::substr_utf8(std::string text, int first, int count) {
  std::string result;
  // Summed in 64 bits, since first + count may exceed an int. A negative first uses up part of the
  // count: -1 and 3 give characters 0 and 1.
  int64_t end = int64_t{first} + count;
  int64_t index = 0;
  for (size_t at = 0; at < text.size() && index < end; ++index) {
    size_t length = _bytesize(static_cast<unsigned char>(text[at]));
    if (length > text.size() - at) break;
    if (index >= first && index < end) result.append(text, at, length);
    at += length;
  }
  return result;
}

int GameUtility::_bytesize(unsigned char lead) {
  // 0xE3 starts with three one bits, so 3; 0x41 has none, so 1. The result is never 0, which keeps
  // the callers' loops moving.
  int ones = 0;
  while (ones < 8 && (lead & (0x80u >> ones)) != 0) ++ones;
  return ones == 0 ? 1 : ones;
}

std::string GameUtility::strReplace(std::string text, std::string from, std::string to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string GameUtility::eraseScriptStr(std::string text) {
  constexpr int kMarkTail = 3;
  // Searching again from the start also catches a mark formed when an erasure joins the text
  // around it.
  for (size_t at = text.find("@w"); at != std::string::npos; at = text.find("@w")) {
    // Whole characters only, so a multi-byte character behind the mark is never split.
    size_t end = at + 2;
    for (int i = 0; i < kMarkTail && end < text.size(); ++i) end += characterBytes(text, end);
    text.erase(at, end - at);
  }
  return text;
}
