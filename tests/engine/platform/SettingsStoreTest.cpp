#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/FileModes.h"
#include "support/TempDir.h"

namespace {

using eng::SettingsStore;

TEST(SettingsStore, DefaultsTypesAndImmediateReads) {
  hvtest::TempDir dir;
  SettingsStore store(dir.file("settings.sqlite3"));
  EXPECT_TRUE(store.getBool("sound", true));
  EXPECT_FALSE(store.getBool("unlock_luc", false));
  EXPECT_EQ(store.getInt("nar_lv", 1), 1);
  EXPECT_EQ(store.getString("uuid", ""), "");
  EXPECT_EQ(store.getString("name", "fallback"), "fallback");

  store.setBool("sound", false);
  store.setInt("totalPlay", -7);
  store.setString("name", "ゆき & co\r\n");
  store.setString("empty", "");
  // Visible before any commit.
  EXPECT_FALSE(store.getBool("sound", true));
  EXPECT_EQ(store.getInt("totalPlay", 0), -7);
  EXPECT_EQ(store.getString("name"), "ゆき & co\r\n");
  EXPECT_EQ(store.getString("empty", "x"), "");
  store.setInt("totalPlay", 8);
  EXPECT_EQ(store.getInt("totalPlay", 0), 8);
  // A value of another type reads as the default rather than as garbage.
  EXPECT_EQ(store.getInt("name", 5), 5);
  EXPECT_EQ(store.getString("totalPlay", "d"), "d");
  store.commitFrame();
  store.commitFrame();  // a frame without writes
  EXPECT_EQ(store.getInt("totalPlay", 0), 8);
}

TEST(SettingsStore, ValuesSurviveReopenWithSqliteTypes) {
  hvtest::TempDir dir;
  std::string path = dir.file("sub/folder/settings.sqlite3");
  {
    SettingsStore store(path);
    store.setBool("collision", false);
    store.setInt("stage", 3);
    store.setString("uuid", "abc");
    store.commitFrame();
    store.setInt("uncommitted-but-closed", 1);  // closing commits too
  }
  SettingsStore again(path);
  EXPECT_FALSE(again.getBool("collision", true));
  EXPECT_EQ(again.getInt("stage", 0), 3);
  EXPECT_EQ(again.getString("uuid"), "abc");
  EXPECT_EQ(again.getInt("uncommitted-but-closed", 0), 1);
  EXPECT_TRUE(again.hasKey("stage"));
  again.removeKey("stage");
  EXPECT_FALSE(again.hasKey("stage"));
}

TEST(SettingsStore, StoredIntegersPastTheIntRangeSaturate) {
  hvtest::TempDir dir;
  std::string path = dir.file("settings.sqlite3");
  { SettingsStore create(path); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // 2^32 + 5 would read as 5 if the top bits were dropped.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO settings(key, value) VALUES('huge', 4294967301), "
                         "('tiny', -4294967301), ('real', 1e12)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  SettingsStore store(path);
  EXPECT_EQ(store.getInt("huge", 0), INT_MAX);
  EXPECT_EQ(store.getInt("tiny", 0), INT_MIN);
  EXPECT_EQ(store.getInt("real", 0), INT_MAX);
}

TEST(SettingsStore, KilledWriterLeavesConsistentDurableStore) {
  hvtest::TempDir dir;
  std::string path = dir.file("settings.sqlite3");
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    SettingsStore store(path);
    for (int i = 1;; ++i) {
      // Two keys changed in one frame must never be seen half-written.
      store.setInt("counter", i);
      store.setString("text", "value-" + std::to_string(i));
      store.commitFrame();
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(1);
    }
  }
  ::close(pipeFds[1]);
  int lastCommitted = 0;
  while (lastCommitted < 200) {
    ASSERT_EQ(::read(pipeFds[0], &lastCommitted, sizeof lastCommitted),
              static_cast<ssize_t>(sizeof lastCommitted));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(pipeFds[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  eng::LogCapture log;
  SettingsStore store(path);
  int counter = store.getInt("counter", 0);
  EXPECT_GE(counter, lastCommitted);
  EXPECT_EQ(store.getString("text"), "value-" + std::to_string(counter));
  EXPECT_FALSE(log.contains("moved aside"));
}

// Another program's hold on the file's write lock, through a connection of its own.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockHolder() {
    release();
    sqlite3_close(db);
  }
  void release() {
    if (locked) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    locked = false;
  }
  // What the file holds, as another reader sees it.
  std::string read(const std::string& key) {
    sqlite3* reader = nullptr;
    std::string value = "(missing)";
    sqlite3_open(path(), &reader);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(reader, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      value = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    return value;
  }
  bool isLocked() const { return locked; }

 private:
  const char* path() const { return sqlite3_db_filename(db, "main"); }
  sqlite3* db = nullptr;
  bool locked = false;
};

int linesContaining(const eng::LogCapture& log, const std::string& text) {
  int n = 0;
  for (const std::string& message : log.messages()) n += message.find(text) != std::string::npos;
  return n;
}

TEST(SettingsStore, WritesWaitOutALockedFileAndLandWhenItFrees) {
  hvtest::TempDir dir;
  const std::string path = dir.file("settings.sqlite3");
  SettingsStore store(path);
  store.setInt("totalPlay", 1);
  store.setString("name", "old");
  ASSERT_TRUE(store.commitFrame());

  LockHolder holder(path);
  ASSERT_TRUE(holder.isLocked());
  eng::LogCapture log;
  store.setInt("totalPlay", 2);
  store.setString("name", "new");
  store.removeKey("gone");
  store.setBool("s7910.txt_advShow", false);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(store.commitFrame());
    // The game reads what it wrote, whatever the file holds.
    EXPECT_EQ(store.getInt("totalPlay", 0), 2);
    EXPECT_EQ(store.getString("name"), "new");
    EXPECT_TRUE(store.getBool("s7910.txt_advShow", true) == false);
    EXPECT_FALSE(store.hasKey("gone"));
  }
  EXPECT_EQ(store.pendingWrites(), 4u);
  EXPECT_EQ(linesContaining(log, "database is locked"), 1) << "one line, not one a frame";
  EXPECT_EQ(holder.read("totalPlay"), "1");

  holder.release();
  // The first frame after the lock frees saves everything.
  EXPECT_TRUE(store.commitFrame());
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_TRUE(log.contains("4 writes saved after 3 failed tries"));
  EXPECT_EQ(holder.read("totalPlay"), "2");
  EXPECT_EQ(holder.read("name"), "new");
  EXPECT_EQ(holder.read("s7910.txt_advShow"), "0");
}

TEST(SettingsStore, ClosingWaitsForTheLockOnlySoLong) {
  hvtest::TempDir dir;
  const std::string path = dir.file("settings.sqlite3");
  { SettingsStore create(path); }
  {
    // Freed while the store waits: everything is saved.
    auto store = std::make_unique<SettingsStore>(path);
    store->setInt("stage", 3);
    LockHolder holder(path);
    std::thread releaser([&holder] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      holder.release();
    });
    store.reset();
    releaser.join();
    EXPECT_EQ(holder.read("stage"), "3");
  }
  {
    // Never freed: the store gives up, and says what was lost.
    SettingsStore store(path);
    store.setInt("player", 2);
    store.setInt("stage", 1);
    LockHolder holder(path);
    eng::LogCapture log;
    EXPECT_FALSE(store.commitWithin(100));
    EXPECT_TRUE(log.contains("2 writes could not be saved: player, stage"))
        << log.messages().back();
    EXPECT_EQ(holder.read("stage"), "3");
    holder.release();
    EXPECT_TRUE(store.commitWithin(100));
    EXPECT_EQ(holder.read("stage"), "1");
  }
}

// Two copies of the game on one data folder, each in its own process, writing every frame:
// afterwards the file holds each one's last write of its own keys, and one of the two last
// writes of the key both write.
TEST(SettingsStore, TwoCopiesOnOneFileKeepEachOthersWrites) {
  hvtest::TempDir dir;
  const std::string path = dir.file("settings.sqlite3");
  { SettingsStore create(path); }
  constexpr int kFrames = 300;
  pid_t copies[2];
  for (int id = 1; id <= 2; ++id) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore store(path);
      for (int frame = 0; frame < kFrames; ++frame) {
        store.setInt("copy" + std::to_string(id) + "_slot" + std::to_string(frame % 7), frame);
        store.setInt("shared", id * 1000 + frame);
        store.commitFrame();
      }
      ::_exit(store.commitWithin(5000) ? 0 : 1);
    }
    copies[id - 1] = child;
  }
  for (pid_t child : copies) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  SettingsStore store(path);
  for (int id = 1; id <= 2; ++id) {
    for (int slot = 0; slot < 7; ++slot) {
      const int last = (kFrames - 1) - ((kFrames - 1 - slot) % 7);
      EXPECT_EQ(store.getInt("copy" + std::to_string(id) + "_slot" + std::to_string(slot), -1),
                last)
          << "copy " << id << " slot " << slot;
    }
  }
  const int shared = store.getInt("shared", -1);
  EXPECT_TRUE(shared == 1000 + kFrames - 1 || shared == 2000 + kFrames - 1) << shared;
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndFreshStoreStarts) {
  hvtest::TempDir dir;
  std::string path = dir.file("settings.sqlite3");
  {
    SettingsStore store(path);
    store.setInt("stage", 2);
  }
  // Overwrite the middle of the database, as a failing disk would.
  std::string garbage(4096, '\x5a');
  const std::string cases[] = {"this is not a database at all", "header"};
  for (const std::string& kind : cases) {
    SCOPED_TRACE(kind);
    if (kind == "header") {
      FILE* f = std::fopen(path.c_str(), "r+b");
      ASSERT_NE(f, nullptr);
      std::fwrite(garbage.data(), 1, 100, f);
      std::fclose(f);
    } else {
      dir.write("settings.sqlite3", kind);
    }
    eng::LogCapture log;
    SettingsStore store(path);
    EXPECT_TRUE(log.contains("moved aside"));
    EXPECT_EQ(store.getInt("stage", 0), 0);
    store.setInt("stage", 1);
    store.commitFrame();
    EXPECT_EQ(store.getInt("stage", 0), 1);
  }
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
  }
  EXPECT_GE(aside, 1);
}

TEST(SettingsStore, SharedStoreLivesInDataFolder) {
  hvtest::TempDir dir;
  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string savedDir = files->getDataDir();
  SettingsStore::closeInstance();
  files->setDataDir(dir.file("data"));
  SettingsStore::getInstance()->setInt("player", 4);
  SettingsStore::commitFrameIfOpen();
  EXPECT_TRUE(std::filesystem::exists(dir.file("data/settings.sqlite3")));
  SettingsStore::closeInstance();
  EXPECT_EQ(SettingsStore::getInstance()->getInt("player", 0), 4);
  SettingsStore::closeInstance();
  files->setDataDir(savedDir);
}

TEST(SettingsStore, UnwritableFolderStillWorksForTheRun) {
  hvtest::TempDir dir;
  dir.write("blocker", "a file where a folder should be");
  eng::LogCapture log;
  SettingsStore store(dir.file("blocker/settings.sqlite3"));
  store.setInt("stage", 3);
  EXPECT_EQ(store.getInt("stage", 0), 3);
  EXPECT_TRUE(log.contains("only until exit"));
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void execute(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Runs body in a child process (which may change its own limits and powers) and returns what it
// reports: "" when all went as expected, else the faults it saw.
std::string inChild(const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const std::string report = body();
    const ssize_t written = ::write(out[1], report.data(), report.size());
    ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(out[1]);
  std::string report;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) report.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
  return report;
}

// The faults a player's machine may throw at a healthy save at launch. During each the store
// plays on: it reads what it can, keeps its writes, says once what is wrong, leaves the file's
// bytes as they are, and keeps trying; once the fault clears, what could be written lands. No
// file is renamed or deleted, and nothing is left beside the save.
TEST(SettingsStore, FaultsAtLaunchLeaveTheSaveAsItIsAndWritesLandOnceTheyClear) {
  struct Fault {
    const char* name;
    const char* journalMode;  // of the seeded save; nullptr: no save at all
    // Sets the fault up inside the child; returns the path to open there.
    std::function<std::string(const hvtest::TempDir&)> start;
    std::function<void(const hvtest::TempDir&)> clear;
    const char* cause;  // in the one line that names the fault
    bool readsSave;     // the save's values show while the fault lasts
    bool earlyWriteLands;
    std::string savedAt = "data/settings.sqlite3";  // where the save lies during the fault
  };
  sqlite3* holder = nullptr;  // in the child: another program holding the file
  auto hold = [&holder](const std::string& path, const char* sql) {
    sqlite3_open(path.c_str(), &holder);
    sqlite3_exec(holder, sql, nullptr, nullptr, nullptr);
  };
  auto letGo = [&holder](const hvtest::TempDir&) {
    sqlite3_close_v2(holder);
    holder = nullptr;
  };
  auto save = [](const hvtest::TempDir& dir) { return dir.file("data/settings.sqlite3"); };
  auto fullDisk = [](rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == 0 ? limit.rlim_max : bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  std::string longFolder = "long";
  for (int i = 0; i < 5; ++i) longFolder += "/" + std::string(100, 'x');
  const Fault faults[] = {
      {"locked, exclusive locking mode", "WAL",
       [&](const hvtest::TempDir& dir) {
         hold(save(dir), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
         return save(dir);
       },
       letGo, "locked by another program", false, false},
      {"locked, rollback journal", "DELETE",
       [&](const hvtest::TempDir& dir) {
         hold(save(dir), "BEGIN EXCLUSIVE;");
         return save(dir);
       },
       letGo, "locked by another program", false, false},
      {"disk full", "WAL",
       [&](const hvtest::TempDir& dir) {
         fullDisk(1);
         return save(dir);
       },
       [&](const hvtest::TempDir&) { fullDisk(0); }, "the disk is full", true, true},
      {"disk full, no save yet", nullptr,
       [&](const hvtest::TempDir& dir) {
         fullDisk(1);
         return save(dir);
       },
       [&](const hvtest::TempDir&) { fullDisk(0); }, "the disk is full", false, true},
      {"read-only file, rollback journal", "DELETE",
       [&](const hvtest::TempDir& dir) {
         ::chmod(save(dir).c_str(), 0444);
         return save(dir);
       },
       [&](const hvtest::TempDir& dir) { ::chmod(save(dir).c_str(), 0644); },
       "the file is read-only", true, true},
      {"read-only file, write-ahead journal", "WAL",
       [&](const hvtest::TempDir& dir) {
         ::chmod(save(dir).c_str(), 0444);
         return save(dir);
       },
       [&](const hvtest::TempDir& dir) { ::chmod(save(dir).c_str(), 0644); },
       "the file is read-only", true, true},
      {"read-only folder", "WAL",
       [&](const hvtest::TempDir& dir) {
         ::chmod(dir.file("data").c_str(), 0555);
         return save(dir);
       },
       [&](const hvtest::TempDir& dir) { ::chmod(dir.file("data").c_str(), 0755); },
       "its folder is read-only", true, true},
      {"folder is a file", "WAL",
       [&](const hvtest::TempDir& dir) {
         std::filesystem::rename(dir.file("data"), dir.file("away"));
         dir.write("data", "not a folder");
         return save(dir);
       },
       [&](const hvtest::TempDir& dir) {
         std::filesystem::remove(dir.file("data"));
         std::filesystem::rename(dir.file("away"), dir.file("data"));
       },
       "is a file", false, false, "away/settings.sqlite3"},
      {"path too long", "WAL",
       [&](const hvtest::TempDir& dir) {
         std::filesystem::create_directories(dir.file(longFolder));
         std::filesystem::rename(dir.file("data"), dir.file(longFolder + "/data"));
         return dir.file(longFolder + "/data/settings.sqlite3");
       },
       [&](const hvtest::TempDir& dir) {
         std::filesystem::rename(dir.file(longFolder + "/data"), dir.file("data"));
       },
       "path is too long", false, false, longFolder + "/data/settings.sqlite3"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    hvtest::TempDir dir;
    const std::string path = save(dir);
    if (fault.journalMode) {
      {
        SettingsStore seed(path);
        seed.setInt("stage", 2);
        seed.setString("name", "hero");
      }
      if (std::string(fault.journalMode) != "WAL") execute(path, "PRAGMA journal_mode=DELETE");
    } else {
      std::filesystem::create_directories(dir.file("data"));
    }
    const std::string seeded = bytesOf(path);
    const std::string report = inChild([&] {
      std::ostringstream faults;
      if (!hvtest::dropFileModeOverrides()) return std::string("cannot drop root's overrides");
      const std::string opened = fault.start(dir);
      eng::LogCapture log;
      {
        SettingsStore store(opened);
        if (store.getInt("stage", 0) != (fault.readsSave ? 2 : 0)) faults << " reads;";
        store.setInt("totalPlay", 9);
        for (int frame = 0; frame < 120; ++frame) {
          if (store.commitFrame()) faults << " committed during the fault;";
        }
        if (store.getInt("totalPlay", 0) != 9) faults << " lost its own write;";
        if (linesContaining(log, fault.cause) != 1) faults << " not one line naming the fault;";
        if (fault.journalMode && bytesOf(dir.file(fault.savedAt)) != seeded) {
          faults << " the file changed;";
        }
        if (!fault.journalMode && std::filesystem::exists(opened)) faults << " left a file;";
        fault.clear(dir);
        // A write made once the fault is gone always lands; the early one as said.
        bool saved = false;
        for (int frame = 0; frame < 200 && !saved; ++frame) saved = store.commitFrame();
        store.setInt("after", 1);
        for (int frame = 0; frame < 200 && store.pendingWrites() > 0; ++frame) {
          store.commitFrame();
        }
      }
      // A path that stays too long saves nothing, and says so at the end.
      const bool mayLose = std::string(fault.name) == "path too long";
      if (log.contains("moved aside") || (!mayLose && log.contains("could not be saved"))) {
        faults << " " << log.messages().back();
      }
      return faults.str();
    });
    EXPECT_EQ(report, "");

    for (const auto& entry : std::filesystem::directory_iterator(dir.file("data"))) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "settings.sqlite3") << "left beside the save: " << name;
    }
    SettingsStore after(path);
    EXPECT_EQ(after.getInt("stage", 0), fault.journalMode ? 2 : 0);
    EXPECT_EQ(after.getString("name"), fault.journalMode ? "hero" : "");
    EXPECT_EQ(after.getInt("totalPlay", 0), fault.earlyWriteLands ? 9 : 0);
    EXPECT_EQ(after.getInt("after", 0), std::string(fault.name) == "path too long" ? 0 : 1);
  }
}

// A journal beside the save is replayed only when its commits continue the file's own.
TEST(SettingsStore, AJournalThatIsNotTheSavesOwnIsSetAsideUnreplayed) {
  enum Scene { CRASH, OTHER_SAVE, RESTORED_COPY, NEWER_SAVE, NO_SAVE };
  struct Case {
    const char* name;
    Scene scene;
    int stage;        // what the store reads afterwards
    const char* why;  // "" when the journal is replayed
  };
  const Case cases[] = {
      {"left by a crash", CRASH, 3, ""},
      {"of another save", OTHER_SAVE, 2, "written by another save"},
      {"beside a restored copy", RESTORED_COPY, 2, "older than the journal"},
      {"older than the save", NEWER_SAVE, 4, "newer than the journal"},
      {"with no save", NO_SAVE, 0, "no save for it to belong to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    const std::string path = dir.file("settings.sqlite3");
    {
      SettingsStore seed(path);
      seed.setInt("stage", 2);
    }
    const std::string backup = bytesOf(path);
    std::string file, journal;
    {
      // A journal with a later commit, taken while its writer still runs, as a crash leaves it.
      SettingsStore writer(c.scene == OTHER_SAVE ? dir.file("other/settings.sqlite3") : path);
      writer.setInt("stage", 3);
      ASSERT_TRUE(writer.commitFrame());
      journal = bytesOf(writer.getPath() + "-wal");
      file = c.scene == CRASH ? bytesOf(path) : backup;
      ASSERT_GT(journal.size(), 32u);
      writer.setInt("stage", 4);
    }
    if (c.scene == NEWER_SAVE) file = bytesOf(path);
    if (c.scene != NO_SAVE) dir.write("crash/settings.sqlite3", file);
    dir.write("crash/settings.sqlite3-wal", journal);

    eng::LogCapture log;
    SettingsStore store(dir.file("crash/settings.sqlite3"));
    EXPECT_EQ(store.getInt("stage", 0), c.stage);
    const bool replayed = c.why[0] == '\0';
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("crash"))) {
      asides += entry.path().filename().string().find("-wal.foreign-") != std::string::npos;
    }
    EXPECT_EQ(asides, replayed ? 0 : 1);
    EXPECT_EQ(linesContaining(log, "journal not replayed"), replayed ? 0 : 1);
    if (!replayed) {
      EXPECT_TRUE(log.contains(c.why));
    }
  }
}

// The other kinds of damage: an empty file is an empty store and stays where it is; a table of
// another program's under the store's name is moved aside like garbage; and damage that cannot
// be moved aside (a read-only folder) is left exactly as it is, never deleted.
TEST(SettingsStore, DamagedFilesAreMovedAsideOrLeftButNeverDeleted) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool readOnlyFolder;
    bool movedAside;
  };
  const Case cases[] = {
      {"zero-length", [](const std::string& path) { std::ofstream(path).flush(); }, false, false},
      {"another program's table",
       [](const std::string& path) { execute(path, "CREATE TABLE settings(a, b, c)"); }, false,
       true},
      {"garbage in a read-only folder",
       [](const std::string& path) { std::ofstream(path) << std::string(4096, 'Z'); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hvtest::TempDir dir;
    const std::string path = dir.file("data/settings.sqlite3");
    std::filesystem::create_directories(dir.file("data"));
    c.make(path);
    const std::string before = bytesOf(path);
    if (c.readOnlyFolder) ::chmod(dir.file("data").c_str(), 0555);
    const std::string report = inChild([&] {
      if (!hvtest::dropFileModeOverrides()) return std::string("cannot drop root's overrides");
      eng::LogCapture log;
      SettingsStore store(path);
      store.setInt("stage", 1);
      store.commitFrame();
      if (store.getInt("stage", 0) != 1) return std::string("lost a write");
      if (log.contains("moved aside to") != c.movedAside)
        return "moved aside: " + log.messages()[0];
      if (c.readOnlyFolder && !log.contains("cannot be moved aside")) return std::string("silent");
      return std::string();
    });
    ::chmod(dir.file("data").c_str(), 0755);
    EXPECT_EQ(report, "");
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("data"))) {
      asides += entry.path().filename().string().find(".damaged-") != std::string::npos;
    }
    EXPECT_EQ(asides, c.movedAside ? 1 : 0);
    if (c.readOnlyFolder) {
      EXPECT_TRUE(bytesOf(path) == before) << "the damaged file was touched";
    }
    if (std::string(c.name) == "zero-length") {
      SettingsStore again(path);
      EXPECT_EQ(again.getInt("stage", 0), 1) << "the empty file became the store";
    }
  }
}

// The disk filling up while the game runs (a file-size limit stands in for it): commits fail
// without stalling a frame, one line says why, later tries back off, and once there is room again
// everything pending is saved.
TEST(SettingsStore, ADiskThatFillsDuringTheRunKeepsTheWritesUntilThereIsRoom) {
  hvtest::TempDir dir;
  const std::string path = dir.file("settings.sqlite3");
  const std::string report = inChild([&] {
    std::ostringstream faults;
    eng::LogCapture log;
    SettingsStore store(path);
    store.setInt("stage", 1);
    if (!store.commitFrame()) faults << " the first commit failed;";
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t room = limit.rlim_cur;
    limit.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int tries = 0;
    for (int frame = 0; frame < 300; ++frame) {
      store.setInt("totalPlay", frame);
      if (store.commitFrame()) faults << " committed on a full disk;";
    }
    // A file-size limit fails writes as an I/O error, a full disk as "the disk is full".
    if (linesContaining(log, "keeping 1 writes and trying again") != 1) faults << " not one line;";
    limit.rlim_cur = room;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (; tries < 100 && !store.commitFrame(); ++tries) {
    }
    if (store.pendingWrites() != 0) faults << " still pending;";
    if (!log.contains("writes saved after")) faults << " no line when saved;";
    // Backing off: far fewer real tries than the 300 frames the disk was full.
    for (const std::string& line : log.messages()) {
      const size_t at = line.find("saved after ");
      if (at != std::string::npos && std::stoi(line.substr(at + 12)) > 30) {
        faults << " " << line << ";";
      }
    }
    return faults.str();
  });
  EXPECT_EQ(report, "");
  SettingsStore after(path);
  EXPECT_EQ(after.getInt("stage", 0), 1);
  EXPECT_EQ(after.getInt("totalPlay", 0), 299);
}

}  // namespace
