#pragma once
// Builds the form bodies of the ranking server's POST requests: "key=value" pairs joined by
// "&", text values percent-encoded byte by byte, integers in plain decimal. Owns its text.

#include <string>
#include <string_view>

class FormBody {
 public:
  // Letters, digits and "-._~" pass; every other byte becomes "%XX" (upper-case hex).
  static std::string percentEncode(std::string_view text);

  FormBody& add(std::string_view key, std::string_view text);
  FormBody& add(std::string_view key, int value);
  const std::string& str() const { return body; }

 private:
  void appendKey(std::string_view key);

  std::string body;
};
