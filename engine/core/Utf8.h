// UTF-8 reading and writing shared by everything that takes text from outside (typed text,
// property lists, Java strings). Only well-formed sequences count: overlong forms, surrogates
// and values past U+10FFFF are refused. Stateless.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
 public:
  // Length of the valid sequence at text[i] (1 to 4), or 0 when the bytes there are not one.
  // The code point is stored in `code` when the sequence is valid and `code` is given.
  static size_t sequenceAt(std::string_view text, size_t i, char32_t* code = nullptr);
  // Appends the encoding of a code point the caller knows to be valid.
  static void append(std::string& out, char32_t code);
};

}  // namespace eng
