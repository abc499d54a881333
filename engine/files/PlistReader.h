// Reads XML property lists (the dict / array / string / integer / real / true / false / data /
// date elements) into Values. Stateless; the caller owns the result.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace eng {

class PlistReader {
 public:
  // Parses a document whose top element is a dict. On any fault the map is left empty,
  // the fault is described in error and false is returned.
  static bool parseDictionary(std::string_view text, ValueMap& out, std::string& error);
  // Parses a document with any top element.
  static bool parse(std::string_view text, Value& out, std::string& error);
};

}  // namespace eng
