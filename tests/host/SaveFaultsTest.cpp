// The save through the real launcher when the player's machine gets in its way: a seeded save
// (level 4, 5000 experience, a high score of 999), one launch that plays a stage to its result
// while a fault is in place, then, the fault cleared, the next launch. That launch must find every
// value of the seeded save, plus the run's progress wherever the fault let it be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "support/FileModes.h"
#include "support/Finger.h"
#include "support/TempDir.h"

#ifdef HV_LAUNCHER

namespace {

namespace fs = std::filesystem;

constexpr const char* kDeviceId = "0b3e1c2a-1111-4222-8333-444455556666";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Every row of the settings table, values as SQL literals. Read through a connection that may
// write, so that closing it leaves nothing beside the file.
std::map<std::string, std::string> storedSettings(const std::string& folder) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  const std::string path = folder + "/settings.sqlite3";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM settings", -1, &statement, nullptr);
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
      rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

void execute(const std::string& folder, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/settings.sqlite3").c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// A player's save, one stage short of the run under test.
void seed(const std::string& folder) {
  fs::create_directories(folder);
  std::ofstream(folder + "/device-id") << kDeviceId << "\n";
  eng::SettingsStore store(folder + "/settings.sqlite3");
  store.setString("uuid", kDeviceId);
  store.setString("name", "hero");
  store.setInt("eri_sup_nar", 50);
  store.setInt("nar_sup_eri", 30);
  store.setInt("nar_lv", 4);
  store.setInt("nar_exp", 5000);
  for (const char* slot : {"nar_bullet1_lv", "nar_bullet2_lv", "nar_bullet3_lv"}) {
    store.setInt(slot, 2);
  }
  store.setInt("stage0_highScore_easy", 999);
  store.setInt("totalPlay", 3);
}

// One run of the launcher, and what the test does to the game while it runs.
struct Launch {
  Launch(std::string dataDir, std::vector<std::string> options)
      : dataDir(std::move(dataDir)), options(std::move(options)) {}

  std::string dataDir;
  std::vector<std::string> options;
  bool fullDisk = false;     // started with no room to write a single byte
  bool noOverrides = false;  // started without root's power over file modes, as a player runs
  // When to act: while the game saves the picture of this frame (0: never). The picture goes to
  // a pipe that the test reads only after acting, so the game waits in that frame meanwhile and
  // the fault lasts exactly so many frames, however fast either side runs.
  long atFrame = 0;
  std::function<void(pid_t)> act;
};

struct Outcome {
  int exitCode = -1;
  std::string log;
};

Outcome run(const Launch& launch, const std::string& scratch) {
  const std::string marker = scratch + "/frame-marker.png";
  fs::remove(marker);
  std::vector<std::string> args = {HV_LAUNCHER, "--headless", "--data-dir", launch.dataDir};
  args.insert(args.end(), launch.options.begin(), launch.options.end());
  int picture = -1;
  if (launch.atFrame > 0) {
    args.insert(args.end(), {"--screenshot", std::to_string(launch.atFrame) + ":" + marker});
    // Open before the game can, without waiting for it; a small pipe makes its save wait for
    // the test after the first few bytes.
    EXPECT_EQ(::mkfifo(marker.c_str(), 0600), 0);
    picture = ::open(marker.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::fcntl(picture, F_SETPIPE_SZ, 4096);
  }
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (launch.fullDisk) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 1;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (launch.noOverrides) hvtest::dropFileModeOverridesForPrograms();
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Outcome outcome;
  bool acted = !launch.act;
  // A guard against a hung game only; no result depends on how long anything takes.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  for (bool open = true; open;) {
    pollfd ready[2] = {{out[0], POLLIN, 0}, {picture, POLLIN, 0}};
    if (::poll(ready, picture >= 0 ? 2 : 1, 100) <= 0) {
      if (std::chrono::steady_clock::now() > giveUp) {
        ADD_FAILURE() << "the game hung";
        ::kill(child, SIGKILL);
        break;
      }
      continue;
    }
    char buffer[4096];
    if (ready[0].revents != 0) {
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      open = n > 0;
      if (open) outcome.log.append(buffer, static_cast<size_t>(n));
    }
    if (picture >= 0 && (ready[1].revents & POLLIN) != 0) {
      if (!acted) {
        launch.act(child);
        acted = true;
      }
      if (::read(picture, buffer, sizeof buffer) == 0) {
        ::close(picture);
        picture = -1;
      }
    }
  }
  if (picture >= 0) ::close(picture);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!acted) ADD_FAILURE() << "the fault was never cleared during the run";
  return outcome;
}

int linesContaining(const std::string& log, const std::string& text) {
  int n = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
  return n;
}

// Another program's hold on the save, through a connection of the test's own.
class Holder {
 public:
  void hold(const std::string& folder, const char* sql) {
    sqlite3_open((folder + "/settings.sqlite3").c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  void release() {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  ~Holder() { release(); }

 private:
  sqlite3* db = nullptr;
};

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the launcher is run by the normal build";
#endif
  }
  hvtest::TempDir dir{"hv_savefaults"};
};

// How much of the run reached the save.
enum class Progress {
  All,   // everything, as with no fault at all
  Late,  // what the game wrote once the save could be read; earlier writes, made from defaults,
         // are dropped (the stage's play count among them)
  None,  // nothing: the save is exactly the seeded one
};

TEST_F(SaveFaults, EveryFaultKeepsTheSeededSaveAndWhatTheRunCouldWrite) {
  const std::string input = hvtest::Finger::oneStageToItsResult().save(dir);
  const std::vector<std::string> stageRun = {
      "--first-scene", "stage",   "--server", "http://127.0.0.1:9", "--seed", "7", "--frames",
      "4000",          "--input", input};

  const std::string reference = dir.file("reference");
  seed(reference);
  const std::map<std::string, std::string> seeded = storedSettings(reference);
  Launch plain{reference, stageRun};
  const Outcome free = run(plain, dir.path());
  ASSERT_EQ(free.exitCode, 0) << free.log;
  const std::map<std::string, std::string> played = storedSettings(reference);
  ASSERT_GT(std::stoi(played.at("nar_exp")), 5000) << "the run scored nothing";
  ASSERT_EQ(played.at("totalPlay"), "4");

  Holder holder;
  int folderLock = -1;
  const std::string longFolder = [&] {
    std::string path = dir.file("long");
    for (int i = 0; i < 5; ++i) path += "/" + std::string(100, 'x');
    return path + "/data";
  }();
  struct Case {
    const char* name;
    // Puts the fault in place before the launch and says when and how it clears.
    std::function<void(const std::string& folder, Launch&)> arrange;
    std::vector<std::string> faultLines;  // each named by exactly one line
    int exitCode;
    Progress progress;
  };
  const Case cases[] = {
      {"locked for 5 s (300 frames) from before the launch",
       [&](const std::string& folder, Launch& launch) {
         holder.hold(folder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
         launch.atFrame = 300;
         launch.act = [&](pid_t) { holder.release(); };
       },
       {"locked by another program"},
       0,
       Progress::Late},
      {"locked for 30 s (1800 frames), rollback journal",
       [&](const std::string& folder, Launch& launch) {
         execute(folder, "PRAGMA journal_mode=DELETE");
         holder.hold(folder, "BEGIN EXCLUSIVE;");
         launch.atFrame = 1800;
         launch.act = [&](pid_t) { holder.release(); };
       },
       {"locked by another program"},
       0,
       Progress::Late},
      {"disk full at launch",
       [&](const std::string&, Launch& launch) {
         launch.fullDisk = true;
         launch.atFrame = 100;
         launch.act = [](pid_t game) {
           rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
           EXPECT_EQ(::prlimit(game, RLIMIT_FSIZE, &limit, nullptr), 0);
         };
       },
       {"the disk is full"},
       0,
       Progress::All},
      {"read-only file",
       [&](const std::string& folder, Launch& launch) {
         execute(folder, "PRAGMA journal_mode=DELETE");
         ::chmod((folder + "/settings.sqlite3").c_str(), 0444);
         launch.noOverrides = true;
         launch.atFrame = 100;
         launch.act = [folder](pid_t) { ::chmod((folder + "/settings.sqlite3").c_str(), 0644); };
       },
       {"the file is read-only"},
       0,
       Progress::All},
      {"read-only folder",
       [&](const std::string& folder, Launch& launch) {
         ::chmod(folder.c_str(), 0555);
         launch.noOverrides = true;
         launch.atFrame = 100;
         launch.act = [folder](pid_t) { ::chmod(folder.c_str(), 0755); };
       },
       {"its folder is read-only"},
       0,
       Progress::All},
      {"the data folder is a file",
       [&](const std::string& folder, Launch& launch) {
         fs::rename(folder, folder + ".away");
         std::ofstream(folder) << "not a folder";
         launch.atFrame = 300;
         launch.act = [folder](pid_t) {
           fs::remove(folder);
           fs::rename(folder + ".away", folder);
         };
       },
       {"is a file"},
       0,
       Progress::Late},
      {"a data folder path longer than the store accepts",
       [&](const std::string& folder, Launch& launch) {
         fs::create_directories(fs::path(longFolder).parent_path());
         fs::rename(folder, longFolder);
         launch.dataDir = longFolder;
       },
       {"path is too long"},
       0,
       Progress::None},
      {"numbers stored as text, real and NULL",
       [&](const std::string& folder, Launch&) {
         execute(folder,
                 "UPDATE settings SET value = '5000' WHERE key = 'nar_exp';"
                 "UPDATE settings SET value = 4.9 WHERE key = 'nar_lv';"
                 "INSERT INTO settings(key, value) VALUES ('stage0_difficult', 3.7), "
                 "('stage0_highRank_easy', NULL);");
       },
       {"nar_exp = '5000' (text)", "nar_lv = 4.9", "stage0_difficult = 3.7"},
       0,
       Progress::All},
      {"a journal of another save beside it",
       [&](const std::string& folder, Launch&) {
         eng::SettingsStore other(dir.file("other/settings.sqlite3"));
         other.setInt("nar_exp", 77);
         other.setString("uuid", "someone-else");
         ASSERT_TRUE(other.commitFrame());
         std::ofstream(folder + "/settings.sqlite3-wal", std::ios::binary)
             << readFile(other.getPath() + "-wal");
       },
       {"journal not replayed"},
       0,
       Progress::All},
      {"a second copy of the game on the folder",
       [&](const std::string& folder, Launch&) {
         folderLock = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
         EXPECT_EQ(::flock(folderLock, LOCK_EX | LOCK_NB), 0);
       },
       {"in use by another running copy"},
       3,
       Progress::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir.file(std::to_string(&c - cases));
    seed(folder);
    // Read before any lock is taken: closing a file drops this process's locks on it.
    const std::string before = readFile(folder + "/settings.sqlite3");
    Launch launch{folder, stageRun};
    c.arrange(folder, launch);
    const Outcome faulty = run(launch, dir.path());
    EXPECT_EQ(faulty.exitCode, c.exitCode) << faulty.log;
    for (const std::string& line : c.faultLines) {
      EXPECT_EQ(linesContaining(faulty.log, line), 1) << line << " in\n" << faulty.log;
    }
    EXPECT_EQ(faulty.log.find("moved aside"), std::string::npos) << faulty.log;

    // What lasts past the run clears now.
    if (launch.dataDir == longFolder) {
      EXPECT_TRUE(readFile(longFolder + "/settings.sqlite3") == before) << "the file changed";
      fs::rename(longFolder, folder);
    }
    if (folderLock >= 0) {
      EXPECT_TRUE(readFile(folder + "/settings.sqlite3") == before) << "the second copy wrote";
      ::close(folderLock);
      folderLock = -1;
    }
    const Outcome next =
        run(Launch{folder, {"--server", "http://127.0.0.1:9", "--frames", "5"}}, dir.path());
    EXPECT_EQ(next.exitCode, 0) << next.log;

    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const bool expected = name == "settings.sqlite3" || name == "device-id" ||
                            name.rfind("settings.sqlite3-wal.foreign-", 0) == 0;
      EXPECT_TRUE(expected) << "beside the save: " << name;
    }
    std::map<std::string, std::string> stored = storedSettings(folder);
    if (std::string(c.name).rfind("numbers", 0) == 0) {
      // The damaged keys the run never wrote keep what they held; the rest plays as the
      // integers they stand for.
      EXPECT_EQ(stored["stage0_difficult"], "3.7");
      EXPECT_EQ(stored["stage0_highRank_easy"], "NULL");
      stored.erase("stage0_difficult");
      stored.erase("stage0_highRank_easy");
    }
    switch (c.progress) {
      case Progress::All:
        EXPECT_EQ(stored, played);
        break;
      case Progress::None:
        EXPECT_EQ(stored, seeded);
        break;
      case Progress::Late:
        for (const auto& [key, value] : seeded) {
          if (key == "nar_exp" || key == "stage0_highScore_easy") continue;
          if (key.find("_lv") != std::string::npos || key == "nar_sup_eri") {
            EXPECT_GE(std::stoi(stored[key]), std::stoi(value)) << key;
          } else {
            EXPECT_EQ(stored[key], value) << key;
          }
        }
        EXPECT_GT(std::stoi(stored["nar_exp"]), 5000) << "the result did not reach the save";
        EXPECT_GE(std::stoi(stored["stage0_highScore_easy"]), 999);
        break;
    }
  }
}

}  // namespace

#endif
