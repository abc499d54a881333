#include "ranking/FormText.h"

namespace {

enum class Keep { Name, Request, Any };

// U+0080 to U+009F, the second block of control characters: two bytes, C2 80 to C2 9F.
bool isC1Control(const std::string& text, size_t i, size_t length) {
  return length == 2 && static_cast<unsigned char>(text[i]) == 0xc2 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

bool keepCharacter(const std::string& text, size_t i, size_t length, Keep keep) {
  if (keep == Keep::Any) return true;
  // A name drops every control character, as the ranking server's name rule does, so the name
  // stored here and the one ranked there are the same.
  if (keep == Keep::Name && isC1Control(text, i, length)) return false;
  if (length > 1) return true;
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c == 0x7f) return false;
  if (c < 0x20) return keep == Keep::Request && (c == '\n' || c == '\t');
  if (keep == Keep::Name && (c == ',' || c == '@')) return false;
  return true;
}

std::string filter(const std::string& raw, size_t maxChars, Keep keep) {
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < raw.size() && chars < maxChars;) {
    size_t length = FormText::sequenceLength(raw, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (keepCharacter(raw, i, length, keep)) {
      out.append(raw, i, length);
      ++chars;
    }
    i += length;
  }
  return out;
}

}  // namespace

std::string FormText::name(const std::string& raw, size_t maxChars) {
  return filter(raw, maxChars, Keep::Name);
}

std::string FormText::request(const std::string& raw, size_t maxChars) {
  // A carriage return of a pasted Windows line end is not a character the form keeps.
  return filter(raw, maxChars, Keep::Request);
}

std::string FormText::validUtf8(const std::string& raw, size_t maxChars) {
  return filter(raw, maxChars, Keep::Any);
}

size_t FormText::sequenceLength(const std::string& text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned int codePoint = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    codePoint = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    codePoint = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3f);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid text.
  if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000)) return 0;
  if (codePoint >= 0xd800 && codePoint <= 0xdfff) return 0;
  if (codePoint > 0x10ffff) return 0;
  return length;
}
