/*
 * Runs the built game hosts as separate processes for a few frames on an empty data folder, then
 * opens the settings file with plain SQLite to see what a launch really left on disk. The fixture
 * supplies the folder, runProgram() starts a host and returns its exit code, and readRows()
 * fetches the table once the process has ended. Going around the game's own store code means that
 * a mistake shared by its reader and writer cannot hide. The launcher and Java cases exist only
 * when the build defines their macros.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

// The type is SQLite's own name for how the value is stored. It is kept because reading as text
// makes the integer 50 and the text '50' look alike.
struct Row {
  std::string type;
  std::string value;
};

// Every row of the settings table, read with SQLite itself.
std::map<std::string, Row> readRows(const std::filesystem::path& file) {
  std::map<std::string, Row> rows;
  sqlite3* db = nullptr;
  // Read-only, so inspecting cannot create a missing file or change it. A failed open can still
  // hand back a handle, which supplies the error message and must then be closed.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings", -1, &statement, nullptr);
  // If preparing failed, for example because the table is missing, the statement stays null and
  // the result is simply empty.
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    auto text = [&](int column) {
      // SQLite returns a null pointer for a NULL value, and building a std::string from that would
      // be undefined behaviour.
      const unsigned char* t = sqlite3_column_text(statement, column);
      return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t));
    };
    rows[text(0)] = Row{text(1), text(2)};
  }
  // The statement has to be finalized first, because sqlite3_close() refuses to close a connection
  // that still has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

void execute(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The program text goes into the shell command unquoted, so it may carry its own arguments, as the
// --first-scene and Java callers rely on. The dummy SDL drivers remove the need for a screen or
// sound device, and timeout ends a host that hangs.
int runProgram(const std::string& program, const std::filesystem::path& dataDir) {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 " + program +
                        " --headless --frames 5 --data-dir '" + dataDir.string() + "'";
  int status = std::system(command.c_str());
  // std::system() returns a wait status, not the exit code. -1 stands for a shell that did not
  // exit normally and matches none of the expected codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#ifdef HV_LAUNCHER
int launch(const std::filesystem::path& dataDir) {
  return runProgram(HV_LAUNCHER, dataDir);
}
#endif

// A file that cannot be opened gives an empty string, so callers check the content instead of an
// error.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class HeadlessLaunch : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the hosts are run by the normal build";
#endif
  }

  std::filesystem::path store() const {
    return dataDir / "settings.sqlite3";
  }
  // Must stay declared before dataDir, which is initialised from it; members are built in
  // declaration order.
  const hvtest::TempDir folder{"hv_launch"};
  const std::filesystem::path dataDir{folder.path()};
};

#ifdef HV_LAUNCHER
TEST_F(HeadlessLaunch, FirstLaunchStoresTheIdentityAndStartingSupport) {
  ASSERT_EQ(launch(dataDir), 0);
  auto rows = readRows(store());
  // Checked with count() first, because operator[] on the map would add an empty row for a missing
  // key.
  ASSERT_EQ(rows.count("uuid"), 1u);
  EXPECT_EQ(rows["uuid"].type, "text");
  EXPECT_FALSE(rows["uuid"].value.empty());
  EXPECT_EQ(rows["eri_sup_nar"].type, "integer");
  EXPECT_EQ(rows["eri_sup_nar"].value, "50");
  EXPECT_EQ(rows["nar_sup_eri"].type, "integer");
  EXPECT_EQ(rows["nar_sup_eri"].value, "30");
  // Everything else reads as its default, so nothing else is written.
  EXPECT_EQ(rows.size(), 3u);

  // A player's grown percent survives the next launch, and the identity stays.
  execute(store(), "UPDATE settings SET value = 64 WHERE key = 'eri_sup_nar'");
  ASSERT_EQ(launch(dataDir), 0);
  auto again = readRows(store());
  EXPECT_EQ(again["uuid"].value, rows["uuid"].value);
  EXPECT_EQ(again["eri_sup_nar"].value, "64");
  EXPECT_EQ(again["nar_sup_eri"].value, "30");
  EXPECT_EQ(again.size(), 3u);
}

TEST_F(HeadlessLaunch, UnknownFirstSceneIsABadCommandLine) {
  EXPECT_EQ(runProgram(std::string(HV_LAUNCHER) + " --first-scene nowhere", dataDir), 2);
  // The same option with a known name succeeds, so the 2 above comes from the name and not from
  // the option itself.
  EXPECT_EQ(runProgram(std::string(HV_LAUNCHER) + " --first-scene splash", dataDir), 0);
}
#endif

#ifdef HV_HOST_JAR
// The Java host: the activity's analytics start is called once, and the identifier it hands
// out is the one stored.
TEST_F(HeadlessLaunch, JavaHostStartsAnalyticsAndStoresItsIdentifier) {
  std::string java =
      std::string(HV_JAVA) + " -Xrs -Dhalvoreen.library=" HV_GAME_LIBRARY " -jar " HV_HOST_JAR;
  ASSERT_EQ(runProgram(java, dataDir), 0);
  // Analytics start once; once the splash has led to the menu, its four pages add their views.
  const std::string analytics = readText(dataDir / "analytics.log");
  const std::string start = "InitGoogleAnalytics\n";
  // rfind() with position 0 can match only at the very start, so this means "begins with".
  ASSERT_EQ(analytics.rfind(start, 0), 0u) << analytics;
  const std::string views = analytics.substr(start.size());
  EXPECT_TRUE(views.empty() || views ==
                                   "SendAppView\ttitle\nSendAppView\tranking\n"
                                   "SendAppView\tsetting\nSendAppView\tselect\n")
      << analytics;
  std::string javaId = readText(dataDir / "java-device-id");
  ASSERT_FALSE(javaId.empty());
  auto rows = readRows(store());
  // The host's file ends its identifier with a newline, which the stored value does not have.
  EXPECT_EQ(rows["uuid"].value + "\n", javaId);
  EXPECT_EQ(rows["eri_sup_nar"].value, "50");
}
#endif

}  // namespace
