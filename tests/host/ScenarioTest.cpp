// Whole-game scenarios: the real launcher, headless, fed a scripted finger as a player would use
// it, with the local ranking server where the road needs one. The checks look at what a player
// would notice (saved frames, log lines) and at what is stored (the save data, the server's
// database).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "support/Finger.h"
#include "support/LocalHttpServer.h"
#include "support/LocalRankingServer.h"
#include "support/TempDir.h"
#include "support/WindowShape.h"

#ifdef HV_LAUNCHER

namespace {

using hvtest::Finger;

struct Outcome {
  int exitCode = -1;
  std::string log;  // stdout and stderr together
};

Outcome launch(const std::string& dataDir, const std::string& options) {
  const std::string command =
      std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '") + HV_LAUNCHER +
      "' --headless --data-dir '" + dataDir + "' " + options + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.log.append(buffer, n);
  const int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every row of a query, each row its columns as text.
std::vector<std::vector<std::string>> query(const std::string& dbPath, const char* sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
          const unsigned char* text = sqlite3_column_text(statement, i);
          row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

std::map<std::string, std::string> storedSettings(const std::string& dataDir) {
  std::map<std::string, std::string> settings;
  for (const auto& row : query(dataDir + "/settings.sqlite3", "SELECT key, value FROM settings"))
    settings[row[0]] = row[1];
  return settings;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Mean colour of a box of window pixels in a saved frame.
Rgb meanColour(const std::string& png, int x, int y, int width, int height) {
  Rgb mean;
  const shape::Shot shot = shape::load(png);
  if (shot.width == 0) return mean;
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      const uint8_t* p = shot.at(column, row);
      mean.r += p[0];
      mean.g += p[1];
      mean.b += p[2];
    }
  }
  const double count = static_cast<double>(width) * height;
  return {mean.r / count, mean.g / count, mean.b / count};
}

std::string describe(const Rgb& c) {
  return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ")";
}

// Two saved frames, pixel by pixel: how many pixels differ inside the box (or, when inside is
// false, outside it). -1 when a frame cannot be read or the sizes differ.
long differingPixels(const std::string& pngA, const std::string& pngB, SDL_Rect box, bool inside) {
  const shape::Shot a = shape::load(pngA);
  const shape::Shot b = shape::load(pngB);
  if (a.width == 0 || a.width != b.width || a.height != b.height) return -1;
  long count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool inBox = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
      if (inBox != inside) continue;
      if (std::memcmp(a.at(x, y), b.at(x, y), 4) != 0) ++count;
    }
  }
  return count;
}

// Whether each text appears in the log, in this order.
::testing::AssertionResult inOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t from = 0;
  for (const std::string& text : texts) {
    const size_t at = log.find(text, from);
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << text << "\" missing or out of order in:\n"
                                           << log;
    from = at + text.size();
  }
  return ::testing::AssertionSuccess();
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the launcher is run by the normal build";
#endif
  }
  std::string data() const {
    return dir.file("data");
  }

  hvtest::TempDir dir;
};

// Design points of what the road taps, from the screens' layouts.
constexpr float kFreePlayX = 324, kFreePlayY = 40;  // title page's free-play card
constexpr float kStartX = 320, kStartY = 60;        // selection page's start card
constexpr float kSkipX = 520, kSkipY = 260;         // story window's skip button
constexpr float kContinueX = 320, kContinueY = 90;  // result screen's continue button
constexpr float kSteerY = 336;                      // low in the play window

// A new player: fresh save data, the splash, the title, the selection, the opening story (tapped
// through and skipped), stage 0 on easy steered for a while and then lost, the game-over tap, the
// result screen, its continue button, the title again and a second start without the story.
TEST_F(Scenario, NewPlayerPlaysTheFirstStageAndReturnsToTheTitle) {
  LocalRankingServer server;
  ASSERT_TRUE(server.isRunning());
  Finger finger;
  finger.tap(200, kFreePlayX, kFreePlayY);
  finger.tap(300, kStartX, kStartY);
  // Taps on the skip button's spot page through the card and page windows and skip the framed
  // ones, of the opening story and of the story at the stage's start.
  finger.tapRepeatedly(400, 1400, 20, kSkipX, kSkipY);
  finger.steer(1500, 2500, kSteerY);
  // Left alone the character falls long before these taps.
  finger.tapRepeatedly(5600, 5700, 100, 320, 600);
  finger.tap(6400, kContinueX, kContinueY);
  // A second start from the new title page goes straight to the stage.
  finger.tap(6800, kFreePlayX, kFreePlayY);
  finger.tap(6900, kStartX, kStartY);
  const std::string result = dir.file("result.png"), title = dir.file("title.png");
  const Outcome run = launch(data(), "--server " + server.address() + " --seed 7 --frames 7000" +
                                         " --input '" + finger.save(dir) + "' --screenshot 6300:'" +
                                         result + "' --screenshot 6699:'" + title + "'");
  ASSERT_EQ(run.exitCode, 0) << run.log;

  EXPECT_TRUE(inOrder(run.log, {"ファイルDL終わり メニューに移動", "setLayerAnimation 0 -> 3",
                                "start script:s7900.txt", "start script:s7910.txt", "game over",
                                "スコア更新:stage0:easy:", "postScoreData responseCode:200",
                                "setLayerAnimation 0 -> 3", "stage: adv"}));
  EXPECT_EQ(run.log.find("start script:s7900.txt", run.log.find("postScoreData")),
            std::string::npos)
      << "the opening story played twice";

  std::map<std::string, std::string> stored = storedSettings(data());
  EXPECT_EQ(stored["totalPlay"], "2");
  EXPECT_EQ(stored["s7900.txt_advShow"], "0");  // the opening story is not due again
  const int score = std::stoi(stored["stage0_highScore_easy"]);
  EXPECT_GT(score, 0) << "the steered character scored nothing";
  EXPECT_EQ(std::stoi(stored["nar_exp"]), 1 + score);  // the first total is 1, the score adds on

  const auto rows =
      query(server.databasePath(), "SELECT id, stage, dif, score, pid, sid FROM scores");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{stored["uuid"], "0", "0", std::to_string(score), "0", "1"}));

  // The result window's white inside, then the title page's night sky.
  const Rgb window = meanColour(result, 50, 680, 40, 40);
  EXPECT_GT(window.r, 200) << describe(window);
  EXPECT_GT(window.g, 200) << describe(window);
  const Rgb sky = meanColour(title, 20, 300, 40, 40);
  EXPECT_LT(sky.g, 100) << describe(sky);
  EXPECT_GT(sky.b, sky.g) << describe(sky);
}

// A seeded run with recorded input repeats to the byte; another seed plays differently.
TEST_F(Scenario, SeededStageRunRepeatsExactly) {
  Finger finger;
  finger.tapRepeatedly(30, 400, 20, kSkipX, kSkipY);
  finger.steer(500, 2900, kSteerY);
  const std::string input = finger.save(dir);
  struct Run {
    std::string frames[2];
    std::map<std::string, std::string> stored;
  };
  auto play = [&](const std::string& name, int seed) {
    Run run;
    const std::string folder = dir.file(name);
    // The same device identifier, so that the two stores can match in every row.
    dir.write(name + "/device-id", "0b3e1c2a-1111-4222-8333-444455556666\n");
    const Outcome outcome = launch(
        folder, "--first-scene stage --server http://127.0.0.1:9 --seed " + std::to_string(seed) +
                    " --frames 3000 --input '" + input + "' --screenshot 1500:'" + folder +
                    "/a.png' --screenshot 2999:'" + folder + "/b.png'");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
    run.frames[0] = readFile(folder + "/a.png");
    run.frames[1] = readFile(folder + "/b.png");
    run.stored = storedSettings(folder);
    return run;
  };
  const Run first = play("first", 7), again = play("again", 7), other = play("other", 8);
  ASSERT_FALSE(first.frames[0].empty());
  ASSERT_FALSE(first.stored.empty());
  EXPECT_NE(first.frames[0], first.frames[1]);  // the stage moved on between the two frames
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(first.frames[i] == again.frames[i])
        << "frame " << i << " differs with the same seed";
    EXPECT_FALSE(first.frames[i] == other.frames[i]) << "frame " << i << " ignores the seed";
  }
  EXPECT_EQ(first.stored, again.stored);
}

// A damaged number in the save, one launch and one stage each: the stage and the result play and
// draw exactly as with the nearest value the key may hold, the game says so once, and afterwards
// the store differs from that run's only in the damaged key's own row. A support percent below 0
// is no damage: it is kept, and the heart gauge it drains shows empty, never less.
TEST_F(Scenario, DamagedSaveNumbersPlayAsTheNearestLegalValue) {
  const std::string input = Finger::oneStageToItsResult().save(dir);
  struct Run {
    std::string start, hud, result;
    std::map<std::string, std::string> stored;
    std::string log;
  };
  auto play = [&](const std::string& name, const std::string& key, int value) {
    Run run;
    const std::string folder = dir.file(name);
    dir.write(name + "/device-id", "0b3e1c2a-1111-4222-8333-444455556666\n");
    {
      eng::SettingsStore store(folder + "/settings.sqlite3");
      store.setInt(key, value);
      store.commitFrame();
    }
    run.start = folder + "/start.png";
    run.hud = folder + "/hud.png";
    run.result = folder + "/result.png";
    const Outcome outcome =
        launch(folder, "--first-scene stage --server http://127.0.0.1:9 " +
                           std::string("--seed 7 --frames 4000 --input '") + input +
                           "' --screenshot 450:'" + run.start + "' --screenshot 1000:'" + run.hud +
                           "' --screenshot 3900:'" + run.result + "'");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
    run.stored = storedSettings(folder);
    run.log = outcome.log;
    return run;
  };
  auto linesNaming = [](const std::string& log, const std::string& key) {
    int n = 0;
    for (size_t at = log.find(" " + key + " = "); at != std::string::npos;
         at = log.find(" " + key + " = ", at + 1))
      ++n;
    return n;
  };
  // The heart gauge, in window pixels of the 640 x 1136 frame.
  const SDL_Rect heartBar{355, 995, 250, 40};

  struct Case {
    const char* key;
    int damaged;
    int legal;  // the value the game must play as
    bool kept;  // no damage: read as stored, so only the heart gauge may differ
  };
  const Case cases[] = {
      {"nar_lv", 99, 10, false},        {"nar_lv", -3, 1, false},
      {"nar_bullet1_lv", 9, 5, false},  {"nar_bullet1_lv", -1, 0, false},
      {"nar_exp", 90000, 80000, false}, {"nar_sup_eri", 150, 100, false},
      {"nar_sup_eri", -50, 0, true},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.key) + "_" + std::to_string(c.damaged);
    SCOPED_TRACE(name);
    const Run damaged = play(name, c.key, c.damaged);
    const Run legal = play(name + "_legal", c.key, c.legal);
    if (damaged.log.find("game over") == std::string::npos) {
      ADD_FAILURE() << "no result reached";
      continue;
    }
    EXPECT_EQ(linesNaming(damaged.log, c.key), c.kept ? 0 : 1) << damaged.log;

    EXPECT_EQ(differingPixels(damaged.start, legal.start, heartBar, false), 0);
    EXPECT_EQ(differingPixels(damaged.hud, legal.hud, heartBar, false), 0);
    if (c.kept) {
      // The drained gauge is drawn as it was at the start: empty.
      EXPECT_EQ(differingPixels(damaged.hud, damaged.start, heartBar, true), 0);
    } else {
      EXPECT_EQ(differingPixels(damaged.hud, legal.hud, heartBar, true), 0);
      EXPECT_EQ(differingPixels(damaged.result, legal.result, SDL_Rect{}, false), 0)
          << "the result draws otherwise";
    }

    std::map<std::string, std::string> others = damaged.stored, legalOthers = legal.stored;
    others.erase(c.key);
    legalOthers.erase(c.key);
    EXPECT_EQ(others, legalOthers);
    if (c.kept) {
      const int score = std::stoi(damaged.stored.at("stage0_highScore_easy"));
      EXPECT_EQ(damaged.stored.at(c.key), std::to_string(c.damaged + score / 100));
    } else {
      EXPECT_EQ(damaged.stored.at(c.key), legal.stored.at(c.key));
    }
  }
}

// Another program (a second copy, a backup tool) holds the save file's write lock for three seconds
// from before the launch, while the game plays a stage to its result and quits: nothing the game
// wrote is lost, and it plays as it does with the file free.
TEST_F(Scenario, StagePlayedWhileTheSaveIsLockedKeepsEveryWrite) {
  const std::string input = Finger::oneStageToItsResult().save(dir);
  struct Run {
    std::string result;
    std::map<std::string, std::string> stored;
    Outcome outcome;
  };
  auto play = [&](const std::string& name, int lockMs) {
    Run run;
    const std::string folder = dir.file(name);
    dir.write(name + "/device-id", "0b3e1c2a-1111-4222-8333-444455556666\n");
    const std::string path = folder + "/settings.sqlite3";
    { eng::SettingsStore create(path); }
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_t holder = -1;
    if (lockMs > 0) {
      holder = ::fork();
      if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const char locked =
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
        ::usleep(static_cast<useconds_t>(lockMs) * 1000);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
      }
      char locked = 0;
      EXPECT_EQ(::read(ready[0], &locked, 1), 1);
      EXPECT_TRUE(locked) << "the holder could not lock the file";
    }
    ::close(ready[0]);
    ::close(ready[1]);
    run.result = folder + "/result.png";
    run.outcome = launch(folder, "--first-scene stage --server http://127.0.0.1:9 --seed 7 " +
                                     std::string("--frames 4000 --input '") + input +
                                     "' --screenshot 3900:'" + run.result + "'");
    if (holder > 0) ::waitpid(holder, nullptr, 0);
    run.stored = storedSettings(folder);
    return run;
  };
  const Run free = play("free", 0);
  const Run locked = play("locked", 3000);
  ASSERT_EQ(locked.outcome.exitCode, 0) << locked.outcome.log;
  EXPECT_TRUE(
      inOrder(locked.outcome.log, {"database is locked", "game over", "writes saved after"}));
  EXPECT_EQ(locked.outcome.log.find("could not be saved"), std::string::npos);
  EXPECT_NE(free.stored.count("stage0_highScore_easy"), 0u) << "the run wrote no result";
  EXPECT_EQ(locked.stored, free.stored);
  EXPECT_EQ(differingPixels(locked.result, free.result, SDL_Rect{}, false), 0);
}

// Damaged or missing things around the game: it says so and carries on, or refuses cleanly.
TEST_F(Scenario, BadSurroundingsAreReportedAndNeverCrash) {
  std::string downServer;
  {
    LocalRankingServer stopped;
    ASSERT_TRUE(stopped.isRunning());
    downServer = stopped.address();
  }
  // Answers every request with a 200 whose body is no stage list at all.
  hvtest::LocalHttpServer hostile;
  const std::string garbage(4096, '\x5a');
  struct Case {
    const char* name;
    std::string server;
    std::string store;  // bytes of settings.sqlite3 before the launch, if any
    std::string script;
    int exitCode;
    std::vector<std::string> logLines;
  };
  const Case cases[] = {
      {"damaged store",
       downServer,
       garbage,
       "",
       0,
       {"moved aside to", "ファイルDL終わり メニューに移動"}},
      {"server down",
       downServer,
       "",
       "",
       0,
       {"visibleStage responseCode:0", "ファイルDL終わり メニューに移動"}},
      {"server talks nonsense",
       hostile.url("/echo"),
       "",
       "",
       0,
       {"visibleStage responseCode:200", "json parse error", "ファイルDL終わり メニューに移動"}},
      {"damaged input line",
       downServer,
       "",
       "5 down 1 320 900\n10 move 1 330 890\n12 move 1 abc 890\n",
       2,
       {"line 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.file(c.name);
    std::filesystem::create_directories(folder);
    if (!c.store.empty()) dir.write(std::string(c.name) + "/settings.sqlite3", c.store);
    std::string options = "--server " + c.server + " --frames 10";
    if (!c.script.empty())
      options += " --input '" + dir.write(std::string(c.name) + ".txt", c.script) + "'";
    const Outcome run = launch(folder, options);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.log;
    EXPECT_TRUE(inOrder(run.log, c.logLines));
    if (c.exitCode != 0) {
      EXPECT_FALSE(std::filesystem::exists(folder + "/settings.sqlite3")) << "started anyway";
      continue;
    }
    // The game runs on a fresh, sound store; damaged bytes are kept beside it.
    EXPECT_FALSE(storedSettings(folder)["uuid"].empty()) << run.log;
    std::vector<std::string> asides;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("settings.sqlite3.damaged-", 0) == 0) asides.push_back(entry.path().string());
    }
    ASSERT_EQ(asides.size(), c.store.empty() ? 0u : 1u);
    if (!asides.empty()) {
      EXPECT_EQ(readFile(asides[0]), c.store);
    }
  }
}

// A restless finger: taps, drags and back presses anywhere, from the splash on, through whatever
// pages, stories, stages and results they lead to. The game must simply keep going.
TEST_F(Scenario, RestlessFingerNeverBreaksTheGame) {
  LocalRankingServer server;
  ASSERT_TRUE(server.isRunning());
  for (unsigned seed : {6u, 30u, 37u}) {  // between them: stage, pause, result, ranking, forms
    SCOPED_TRACE("finger seed " + std::to_string(seed));
    std::mt19937 draw(seed);
    std::ostringstream script;
    int touch = 0;
    for (unsigned frame = 5; frame < 20000; frame += 1 + draw() % 40) {
      if (draw() % 20 == 0) {
        script << frame << " key back\n";
        continue;
      }
      const unsigned x = draw() % 640, y = draw() % 1136, moves = draw() % 4;
      script << frame << " down " << ++touch << ' ' << x << ' ' << y << '\n';
      for (unsigned i = 1; i <= moves; ++i) {
        const unsigned dx = draw() % 200, dy = draw() % 200;
        script << frame + i << " move " << touch << ' ' << (x + dx) % 640 << ' ' << (y + dy) % 1136
               << '\n';
      }
      frame += moves + 1 + draw() % 30;
      script << frame << " up " << touch << ' ' << x << ' ' << y << '\n';
    }
    const std::string folder = dir.file("finger" + std::to_string(seed));
    const Outcome run = launch(folder, "--server " + server.address() + " --seed " +
                                           std::to_string(seed) + " --frames 20000 --input '" +
                                           dir.write("finger.txt", script.str()) + "'");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("setLayerAnimation 0 -> "), std::string::npos) << "never left the title";
    EXPECT_FALSE(storedSettings(folder)["uuid"].empty());
  }
}

}  // namespace

#endif
