#pragma once

#include <cstddef>
#include <string>

// Cleans the free text a player types or pastes before it is stored, sent or shown: invalid
// UTF-8 bytes are dropped, a length cap is applied in characters (never inside one), and the
// characters that would break a line of the ranking server's replies are left out of names.
class FormText {
 public:
  // A ranking name: one line, no control characters (U+0000 to U+001F, U+007F to U+009F), no
  // "," or "@" (the reply separators), at most maxChars characters.
  static std::string name(const std::string& raw, size_t maxChars);
  // A request text: line breaks and tabs kept, other control characters dropped, at most
  // maxChars characters.
  static std::string request(const std::string& raw, size_t maxChars);
  // Only the valid UTF-8 sequences of the text, at most maxChars characters.
  static std::string validUtf8(const std::string& raw, size_t maxChars);
  // Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
  static size_t sequenceLength(const std::string& text, size_t i);
};
