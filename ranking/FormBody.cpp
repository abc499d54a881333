/*
 * Builds the body pair by pair: each add() writes the separator and key through appendKey(), then
 * the value, and returns the object for chaining.
 */
#include "ranking/FormBody.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormBody::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15: 0xE3 becomes "%E3".
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

FormBody& FormBody::add(std::string_view key, std::string_view text) {
  // The key goes in as given; only the text is encoded, so "n" with "a b" gives "n=a%20b".
  appendKey(key);
  body += percentEncode(text);
  return *this;
}

FormBody& FormBody::add(std::string_view key, int value) {
  appendKey(key);
  body += std::to_string(value);
  return *this;
}

void FormBody::appendKey(std::string_view key) {
  if (!body.empty()) body.push_back('&');
  body.append(key);
  body.push_back('=');
}
