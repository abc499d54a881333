#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Label.h"
#include "foundation/Common.h"
#include "foundation/GameUtility.h"
#include "foundation/UtilHV.h"
#include "support/TempDir.h"

using ::testing::ElementsAre;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Script files in a resource root of their own.
class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->setResourceRoot(root.string());
  }
  void TearDown() override { eng::FileUtils::getInstance()->setResourceRoot(previousRoot); }
  Lines read(const std::string& contents) {
    std::ofstream(root / "script.txt", std::ios::binary) << contents;
    return GameUtility::fileToContent("script.txt");
  }

  const hvtest::TempDir folder{"hv_scripts"};
  const std::filesystem::path root{folder.path()};
  std::string previousRoot;
};

TEST_F(ScriptFiles, LinesAndFieldsAsAStreamReaderCutsThem) {
  EXPECT_EQ(read("bgm,title.mp3\r\n\r\nnext\n"), (Lines{{"bgm", "title.mp3"}, {""}, {"next"}}));
  EXPECT_EQ(read("mes,Hello, world"), (Lines{{"mes", "Hello", " world"}}));
  EXPECT_EQ(read("a,,b,\n,\nlast"), (Lines{{"a", "", "b"}, {""}, {"last"}}));
  EXPECT_EQ(read("\n\n"), (Lines{{""}, {""}}));
  EXPECT_EQ(read(""), Lines{});
  EXPECT_EQ(GameUtility::fileToContent("missing.txt"), Lines{});
}

TEST_F(ScriptFiles, FileToLineCutsAtTheCarriageReturn) {
  std::ofstream(root / "lines.txt", std::ios::binary) << "one\r\ntwo\nthree";
  EXPECT_THAT(Common::fileToLine("lines.txt"), ElementsAre("one", "two", "three"));
}

TEST(Utf8Text, ByteSizeFromTheLeadByte) {
  const std::pair<int, int> cases[] = {{0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1},
                                       {0xC0, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4},
                                       {0xF7, 4}, {0xF8, 5}, {0xFE, 7}, {0xFF, 8}};
  for (auto [lead, size] : cases) {
    EXPECT_EQ(GameUtility::_bytesize(static_cast<unsigned char>(lead)), size) << lead;
  }
}

TEST(Utf8Text, SubstringCountsCharacters) {
  const std::string kana = "あいう";  // three 3-byte characters
  struct Case {
    std::string text;
    int first;
    int count;
    std::string expected;
  };
  const Case cases[] = {
      {kana, 1, 5, "いう"},
      {kana, 0, 1, "あ"},
      {kana, 3, 2, ""},
      {"aé漢😀b", 1, 3, "é漢😀"},
      {"abc", 0, INT_MAX, "abc"},
      {"abc", -1, 2, "a"},
      // An incomplete character at the end is dropped, never read past.
      {"ab\xE3\x81", 0, 10, "ab"},
      {"", 0, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtility::substr_utf8(c.text, c.first, c.count), c.expected)
        << c.text << " " << c.first << " " << c.count;
  }
}

TEST(Utf8Text, LongStoryLinesAreNotCutShort) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "語";
  EXPECT_EQ(GameUtility::substr_utf8(line, 0, 200), line);
  EXPECT_EQ(GameUtility::substr_utf8(line, 150, 10).size(), 30u);
}

TEST(Utf8Text, WaitMarksAreErased) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab@w[6]cd", "abcd"},
      {"ab@wx", "ab"},
      {"@w[1]one@w[2]two", "onetwo"},
      {"no marks", "no marks"},
      // The three characters behind the mark are whole characters, even multi-byte ones.
      {"前@w「6」後", "前後"},
      {"前@w「", "前"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(GameUtility::eraseScriptStr(text), expected) << text;
  }
}

TEST(Utf8Text, ReplaceAllSkipsInsertedText) {
  const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
      {"a@nb@nc", "@n", "\n", "a\nb\nc"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"abc", "", "x", "abc"},
      {"abc", "d", "x", "abc"},
  };
  for (const auto& [text, from, to, expected] : cases) {
    EXPECT_EQ(GameUtility::strReplace(text, from, to), expected);
    EXPECT_EQ(Common::strReplace(text, from, to), expected);
  }
}

TEST(Numbers, LeadingIntegerOfAText) {
  const std::pair<std::string, int> cases[] = {
      {" 42abc", 42},
      {"", 0},
      {"x12", 0},
      {"-7,", -7},
      {"+3", 3},
      {"\t 0009", 9},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"- 4", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Common::stoi(text), value) << text;
  EXPECT_EQ(Common::to_string(-15), "-15");
  EXPECT_EQ(Common::to_string(0), "0");
}

TEST(Numbers, SplitAndMatch) {
  EXPECT_THAT(Common::split("a,b,", ","), ElementsAre("a", "b", ""));
  EXPECT_THAT(Common::split("a::b", "::"), ElementsAre("a", "b"));
  EXPECT_THAT(Common::split("abc", ""), ElementsAre("abc"));
  EXPECT_TRUE(Common::match("x", "x"));
  EXPECT_FALSE(Common::match("x", "X"));
}

TEST(PictureNumbers, ByCharacter) {
  const std::pair<int, int> cases[] = {{0, 700}, {1, 701}, {2, 750}, {3, 752},
                                       {4, 702}, {5, 751}, {6, 0},   {-1, 0}};
  for (auto [player, id] : cases) {
    eng::LogCapture log;
    EXPECT_EQ(UtilHV::getPlayerID(static_cast<Util::PLAYER>(player)), id);
    EXPECT_TRUE(log.contains("getPlayerID = " + std::to_string(player)));
  }
}

TEST(StoryLabels, FontColourAndBottomLeftAnchor) {
  eng::Label* label = UtilHV::createLabel("ようこそ", 24, 10, 20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "ようこそ");
  EXPECT_EQ(label->getSystemFontName(), "HiraKakuProN-W6");
  EXPECT_EQ(label->getSystemFontSize(), 24);
  EXPECT_EQ(label->getTextColor(), eng::Color4B(40, 40, 80, 255));
  EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0, 0));
  EXPECT_EQ(label->getPosition(), eng::Vec2(10, 20));
  EXPECT_EQ(label->getParent(), nullptr);
  EXPECT_GT(label->getContentSize().width, 0);
}

}  // namespace
