/*
 * Checks the decoder against good and malformed byte sequences, then sends code points through the
 * encoder and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace {

struct Case {
  const char* what;
  std::string bytes;
  size_t length;  // 0: refused
  char32_t code;
};

TEST(Utf8, AcceptsOnlyWellFormedSequences) {
  const Case cases[] = {
      {"ascii", "A", 1, U'A'},
      {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
      {"three bytes", "\xE3\x81\x82", 3, U'\u3042'},
      {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
      {"lone continuation", "\x80", 0, 0},
      {"overlong slash", "\xC0\xAF", 0, 0},
      {"overlong three", "\xE0\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"past the last code point", "\xF4\x90\x80\x80", 0, 0},
      {"cut short", "\xE3\x81", 0, 0},
      {"broken continuation", "\xE3\x41\x82", 0, 0},
  };
  for (const Case& c : cases) {
    // Starts at 0, the value the refused rows expect, so a decoder that wrote a partial result
    // would be noticed.
    char32_t code = 0;
    EXPECT_EQ(eng::Utf8::sequenceAt(c.bytes, 0, &code), c.length) << c.what;
    EXPECT_EQ(code, c.code) << c.what;  // left alone when refused
  }
  // The output pointer may be left out, and an offset at the end of the text gives 0.
  EXPECT_EQ(eng::Utf8::sequenceAt("", 0), 0u);
}

TEST(Utf8, AppendRoundTripsEveryLength) {
  // One code point for each encoded length from 1 to 4 bytes, plus the highest one Unicode allows.
  for (char32_t code : {U'A', U'\u00E9', U'\u3042', U'\U0001F600', U'\U0010FFFF'}) {
    std::string text;
    eng::Utf8::append(text, code);
    char32_t back = 0;
    EXPECT_EQ(eng::Utf8::sequenceAt(text, 0, &back), text.size());
    EXPECT_EQ(back, code);
  }
}

}  // namespace
