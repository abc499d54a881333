/*
 * Follows a label's text from raw bytes to its box: UTF-8 is cleaned, a font is found by name, and
 * the content size is measured again after each change of text, font size or width. Measured sizes
 * are mostly compared with one another or with loose bounds, since glyph widths depend on the font
 * that is found. Extreme text and sizes have to end in a bounded box or in no texture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/EngineFixture.h"
#include "engine/scene/Label.h"
#include "engine/core/Log.h"

namespace {

using eng::Label;

class LabelTest : public hvtest::EngineTest {};

TEST_F(LabelTest, Utf8IsCleanedNeverTrusted) {
  // U+FFFD in UTF-8. A bad sequence gives one for each of its bytes, not one for the whole: ED A0
  // 80 gives three, and the cut-off E3 81 gives two.
  const std::string replacement = "\xEF\xBF\xBD";
  // The row with a NUL passes its length, 5, because a string made from the bare literal would end
  // at the NUL and never test its removal.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"スコア更新", "スコア更新"},
      {"a\nb", "a\nb"},
      {"a\r\nb", "a\nb"},
      {"tab\there", "tab here"},
      {std::string("nul\0x", 5), "nulx"},
      {"\xFF", replacement},
      {"\xC3", replacement},                                      // cut short
      {"\xC0\xAF", replacement + replacement},                    // overlong
      {"\xED\xA0\x80", replacement + replacement + replacement},  // surrogate
      {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"ok\xE3\x81", "ok" + replacement + replacement},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Label::sanitizeUtf8(c.in), c.out);
  }
}

TEST_F(LabelTest, FontsByNameFallBackToAJapaneseCapableFont) {
  std::string named = Label::findFontFile("HiraKakuProN-W6");
  std::string fallback = Label::findFontFile("");
  EXPECT_FALSE(named.empty());
  EXPECT_FALSE(fallback.empty());
  // The weight step of the name survives the fallback (the CJK fonts come in two weights).
  EXPECT_NE(named, Label::findFontFile("HiraKakuProN-W3"));
  Label* label = Label::createWithSystemFont("ハルヴォリーン", "HiraKakuProN-W6", 24);
  ASSERT_NE(label->getTexture(), nullptr);
  // Seven full-width characters at size 24 come to about 168; the bound of 120 leaves room for
  // narrower glyphs.
  EXPECT_GT(label->getContentSize().width, 24 * 5);
}

TEST_F(LabelTest, ContentSizeFollowsTheTextAfterEveryChange) {
  Label* label = Label::createWithSystemFont("", "", 20);
  EXPECT_EQ(label->getContentSize(), eng::Size(0, 0));
  EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  label->setString("abc");
  float one = label->getContentSize().width;
  float lineHeight = label->getContentSize().height;
  EXPECT_GT(one, 0);
  label->setString("abcabc");
  // Twice the letters need not be exactly twice as wide, so the bound is 1.5.
  EXPECT_GT(label->getContentSize().width, one * 1.5f);
  label->setString("abc\nabc");
  // The width is that of the longest line, so two equal lines are as wide as one.
  EXPECT_NEAR(label->getContentSize().width, one, 1);
  EXPECT_GT(label->getContentSize().height, lineHeight * 1.5f);
  label->setSystemFontSize(40);
  EXPECT_GT(label->getContentSize().width, one * 1.5f);
}

TEST_F(LabelTest, WidthWrapsAndDimensionsFixTheBox) {
  const std::string text = "これは長い文章です。これは長い文章です。これは長い文章です。";
  Label* free = Label::createWithSystemFont(text, "", 20);
  Label* wrapped = Label::createWithSystemFont(text, "", 20);
  wrapped->setWidth(200);
  EXPECT_EQ(wrapped->getContentSize().width, 200);
  // Thirty full-width characters at size 20 are about 600 wide, which takes at least three lines
  // of 200.
  EXPECT_GT(wrapped->getContentSize().height, free->getContentSize().height * 2);
  Label* boxed = Label::createWithSystemFont(
      "x", "", 20, eng::Size(100, 80), eng::TextHAlignment::Center, eng::TextVAlignment::Bottom);
  EXPECT_EQ(boxed->getContentSize(), eng::Size(100, 80));
}

TEST_F(LabelTest, HostileTextNeverCrashes) {
  std::string noise;
  // 37 is odd, so any 256 steps in a row give each byte value once. The 512 bytes hold each value
  // twice, NUL and broken sequences included.
  for (int i = 0; i < 512; ++i) noise += static_cast<char>((i * 37 + 11) & 0xFF);
  Label* label = Label::createWithSystemFont(noise, "no such font at all", 18);
  ASSERT_NE(label, nullptr);
  {
    // The capture spans this one call, so the message about the cut has to come from it.
    eng::LogCapture capture;
    label->setString(std::string(20000, 'w'));
    EXPECT_TRUE(capture.contains("cut"));
  }
  label->setWidth(50);
  // A narrow box turns length into height: 20000 letters at four to a line would be 5000 lines,
  // some 90000 high at size 18.
  EXPECT_LT(label->getContentSize().height, 60000);
  label->setString("big");
  label->setWidth(0);
  label->setSystemFontSize(1e9f);  // held to a size a screen can show
  EXPECT_LT(label->getContentSize().height, 600);
  // NaN compares false with any bound, so a limit made of plain comparisons would let it through.
  label->setSystemFontSize(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(label->getTexture(), nullptr);
  label->setSystemFontSize(0);  // no font at size 0: empty, not a crash
  EXPECT_EQ(label->getTexture(), nullptr);
}

}  // namespace
