#pragma once

#include <string>
#include <vector>

// Static conversions between text and numbers, and a few plain string tools.
class Common {
 public:
  // The leading decimal integer of the text after blanks; 0 when there is none. Values beyond
  // the int range saturate.
  static int stoi(std::string text);
  static std::string to_string(int value);

  // Cuts at every delimiter; the rest after the last one is always a piece of its own.
  static std::vector<std::string> split(std::string text, std::string delimiter);
  static bool match(std::string a, std::string b);
  // The file's lines, each cut at its first carriage return.
  static std::vector<std::string> fileToLine(std::string file);
  static std::string strReplace(std::string text, std::string from, std::string to);
};
