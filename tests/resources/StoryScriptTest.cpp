// The story scripts use only known commands, name only supplied files, and give their cards
// plain one-line text (whether it fits is checked by reading the scripts in the real windows).
#include <gtest/gtest.h>

#include <set>

#include "resources/ResourceFiles.h"

using namespace hvtest;

// A script line is split at commas into a command word and its argument, and the test passes over
// each script line by line, carrying the current window mode along.
TEST(StoryScripts, CommandsAndFilesExist) {
  const std::set<std::string> words = {
      "mes",     "name",   "face", "next",    "title", "back",       "bgm",
      "mode",    "mine",   "snow", "shake",   "flash", "goto",       "stage",
      "opening", "ending", "move", "moveend", "end",   "clearstage", ""};
  const std::set<std::string> modes = {"adv", "nvl", "fade", "fadeb"};
  int scripts = 0;
  for (const ManifestEntry& e : readManifest()) {
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test.
    if (e.name.rfind("s79", 0) != 0) continue;
    ++scripts;
    std::string text = readText(resourceRoot() / e.folder / e.name);
    ASSERT_FALSE(text.empty()) << e.name;
    std::set<std::string> used;
    std::string mode = "adv";
    int n = 0;
    for (const std::string& line : splitLines(text)) {
      ++n;
      std::vector<std::string> f = splitFields(line, ',');
      const std::string& word = f[0];
      std::string arg = f.size() > 1 ? f[1] : "";
      EXPECT_TRUE(words.count(word)) << e.name << ":" << n << " unknown command " << word;
      if (word == "mode") {
        EXPECT_TRUE(modes.count(arg)) << e.name << ":" << n;
        used.insert(arg);
        mode = arg;
      }
      // "face,null" and "bgm,stop" carry a keyword in the file's place, so they are exempt from
      // the lookup.
      bool namesFile = (word == "face" && arg != "null") || word == "back" ||
                       (word == "bgm" && arg != "stop") || word == "goto";
      if (namesFile) {
        EXPECT_TRUE(findResource(arg)) << e.name << ":" << n << " names a missing file " << arg;
      }
      if (word == "mes") {
        EXPECT_FALSE(arg.empty()) << e.name << ":" << n;
        // "mes,Wait, stop" splits into three fields and arg would hold just "Wait".
        EXPECT_EQ(f.size(), 2u) << e.name << ":" << n << " a comma would cut the text";
        // Cards show their text as written: a line break or wait mark would show as text.
        if (mode == "fade" || mode == "fadeb") {
          EXPECT_EQ(arg.find('@'), std::string::npos) << e.name << ":" << n << " card text " << arg;
        }
        // A wait mark is "@w" and three more bytes, so p + 4 is its last byte and must lie inside
        // the text. With the mark at the start, the text needs at least five bytes. The length is
        // asserted first because the next check reads byte p + 3.
        for (size_t p = arg.find("@w"); p != std::string::npos; p = arg.find("@w", p + 1)) {
          ASSERT_LT(p + 4, arg.size()) << e.name << ":" << n << " wait mark must be five bytes";
          EXPECT_TRUE(arg[p + 3] >= '0' && arg[p + 3] <= '9') << e.name << ":" << n;
        }
      }
    }
    EXPECT_TRUE(!splitLines(text).empty() && splitLines(text)[0].rfind("mode,", 0) == 0)
        << e.name << " must open a window first";
    if (e.name == "s7900.txt") {
      EXPECT_TRUE(used.count("adv") && used.count("nvl")) << "opening story window kinds";
      EXPECT_TRUE(used.count("fade") || used.count("fadeb")) << "opening story card";
    }
  }
  // Without a minimum, a manifest with no matching entry would skip the whole loop and pass.
  EXPECT_GE(scripts, 9);
}
