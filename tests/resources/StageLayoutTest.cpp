// Every stage layout is playable to its end: it starts music, brings in enemies,
// stops the map for exactly one boss, and holds no record that can never fall due.
// The boss comes early enough to sink in under the HUD before the map stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "resources/ResourceFiles.h"

using namespace hvtest;

namespace {

struct Record {
  int row = 0;
  std::string keyword;
  std::string param;
  int line = 0;
};

const std::set<std::string> kKeywords = {
    "bgm",    "adv",     "enemy0", "enemy1", "enemy2", "enemy4", "enemy5",   "enemy6",
    "enemy8", "enemy11", "boss-0", "boss-1", "boss-2", "boss-3", "bossstop", "fin"};

bool isDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<Record> parseLayout(const std::string& text, const std::string& file) {
  std::vector<Record> out;
  int n = 0;
  for (const std::string& line : splitLines(text)) {
    ++n;
    std::vector<std::string> f = splitFields(line, ',');
    EXPECT_EQ(f.size(), 3u) << file << ":" << n << " needs three fields: " << line;
    if (f.size() < 3) continue;
    EXPECT_TRUE(isDigits(f[0])) << file << ":" << n << " position must be a plain number";
    EXPECT_TRUE(kKeywords.count(f[1])) << file << ":" << n << " unknown keyword " << f[1];
    out.push_back({std::atoi(f[0].c_str()), f[1], f[2], n});
  }
  return out;
}

struct StageCase {
  const char* code;
  int stage;
};

}  // namespace

TEST(StageLayouts, EveryStageAndDifficultyIsWinnable) {
  const StageCase stages[] = {{"ms702", 0}, {"ms7e1", 1}, {"ms7e2", 2}, {"ms7e3", 3}};
  for (const StageCase& st : stages) {
    std::optional<PixelSize> map =
        pngSize(findResource("stage" + std::to_string(st.stage) + ".png").value_or(""));
    ASSERT_TRUE(map) << "map picture of stage " << st.stage;
    // The map is drawn across the 640 x 896 play window and scrolls until its top
    // edge meets the window's; a picture row p falls due at map y (p - H) * s + 896.
    const float scale = 640.0f / map->width;
    const int mapTop = static_cast<int>(map->height * scale - 896);
    auto dueAt = [&](int row) { return static_cast<int>((row - map->height) * scale + 896); };
    // The boss sinks 2 points every second frame while the map, with the boss on screen,
    // scrolls 1 point a frame: one point of sink per point of scroll. Its picture (the frame
    // strip's height, drawn 4x) starts centred on the window's top edge and must end up
    // wholly below the HUD, whose lowest part is the boss gauge hanging centred 100 points
    // below the top.
    std::optional<PixelSize> bossPicture =
        pngSize(findResource("boss70" + std::to_string(st.stage) + ".png").value_or(""));
    std::optional<PixelSize> gauge = pngSize(findResource("game_boss_gauge_back.png").value_or(""));
    ASSERT_TRUE(bossPicture && gauge);
    const float hudLine = 100 + gauge->height / 2.0f;
    const float neededSink = hudLine + bossPicture->height * 4 / 2.0f;
    size_t previousEnemies = 0;
    for (int d = 0; d < 5; ++d) {
      std::string file = std::string(st.code) + std::to_string(d) + ".txt";
      std::optional<std::filesystem::path> path = findResource(file);
      ASSERT_TRUE(path) << file;
      std::string text = readText(*path);
      EXPECT_EQ(text.find('\r'), std::string::npos) << file << " must use LF line ends";
      std::vector<Record> recs = parseLayout(text, file);

      std::map<std::string, int> count;
      const Record* stop = nullptr;
      const Record* boss = nullptr;
      size_t enemies = 0;
      for (const Record& r : recs) {
        ++count[r.keyword];
        if (r.keyword == "bossstop") stop = &r;
        if (r.keyword.rfind("boss-", 0) == 0) boss = &r;
        if (r.keyword.rfind("enemy", 0) == 0) ++enemies;
      }
      EXPECT_EQ(count["boss-0"] + count["boss-1"] + count["boss-2"] + count["boss-3"], 1) << file;
      EXPECT_EQ(count["boss-" + std::to_string(st.stage)], 1)
          << file << " brings in the wrong boss";
      EXPECT_EQ(count["bossstop"], 1) << file;
      EXPECT_EQ(count["fin"], 1) << file;
      EXPECT_GE(count["bgm"], 1) << file;
      EXPECT_GE(count["adv"], 1) << file;
      EXPECT_GT(enemies, 20u) << file;
      EXPECT_GE(enemies, previousEnemies) << file << " is lighter than the difficulty below";
      previousEnemies = enemies;
      ASSERT_TRUE(stop && boss) << file;

      // The map halts in the frame the stop comes out: at the latest at y = dueAt(stop) - 1.
      // It must reach that point before its own end, and the boss must be due a sink-in
      // ahead of it; its music and story come before it.
      EXPECT_GT(dueAt(stop->row), -mapTop) << file << ": the map ends before the boss stop";
      EXPECT_GE(static_cast<float>(dueAt(boss->row) - dueAt(stop->row)), neededSink)
          << file << ": the boss sinks only " << dueAt(boss->row) - dueAt(stop->row)
          << " points before the map stops";
      for (const Record& r : recs) {
        if (r.param == "m730_boss.mp3" || r.param.rfind("s792", 0) == 0) {
          EXPECT_GT(r.row, boss->row) << file << ":" << r.line << " comes after the boss";
        }
      }
      for (const Record& r : recs) {
        EXPECT_GE(dueAt(r.row), dueAt(stop->row))
            << file << ":" << r.line << " " << r.keyword << " falls due only after the map stopped";
        EXPECT_LE(r.row, map->height) << file << ":" << r.line << " lies below the map";
        if (r.keyword.rfind("enemy", 0) == 0 || r.keyword.rfind("boss-", 0) == 0) {
          ASSERT_TRUE(isDigits(r.param)) << file << ":" << r.line;
          int col = std::atoi(r.param.c_str());
          EXPECT_GE(col, 8) << file << ":" << r.line;
          EXPECT_LE(col, map->width - 8) << file << ":" << r.line;
        }
        if (r.keyword == "bgm" || r.keyword == "adv") {
          EXPECT_TRUE(findResource(r.param))
              << file << ":" << r.line << " names a missing file " << r.param;
        }
      }
    }
  }
}
