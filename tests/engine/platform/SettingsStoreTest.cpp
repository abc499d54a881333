#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "support/TempDir.h"
#include "engine/files/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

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

}  // namespace
