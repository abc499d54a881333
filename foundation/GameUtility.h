#pragma once

#include <string>
#include <vector>

// Static text helpers of the story player: the comma-separated script reader, UTF-8
// substrings counted in characters, replace-all and the eraser of "@w" wait marks.
class GameUtility {
 public:
  // Lines of fields; a line without fields reads as one empty field.
  static std::vector<std::vector<std::string>> fileToContent(std::string file);
  // The same cut of text already in memory.
  static std::vector<std::vector<std::string>> textToContent(const std::string& contents);
  // Characters first .. first + count - 1; an incomplete character at the end is dropped.
  static std::string substr_utf8(std::string text, int first, int count);
  // Byte length of a UTF-8 character from its lead byte (leading one bits, at least 1).
  static int _bytesize(unsigned char lead);
  // Every occurrence replaced; text inserted by a replacement is not searched again.
  static std::string strReplace(std::string text, std::string from, std::string to);
  // Removes every wait mark: "@w" and the three characters behind it.
  static std::string eraseScriptStr(std::string text);
};
