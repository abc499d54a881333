// Runs the built hosts as a player would: the desktop launcher and the Java host, headless.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace {

struct Outcome {
  // Stays -1 when the pipe cannot be opened or the shell does not exit normally, so it matches no
  // exit code expected here.
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// The command goes through the shell, so callers put single quotes around paths.
Outcome run(const std::string& command) {
  Outcome outcome;
  // A host that hangs is ended after 120 seconds, and timeout then exits with 124, which fails the
  // exit code checks instead of blocking the suite.
  FILE* pipe = ::popen(("timeout 120 " + command + " 2>&1").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
  // Waits for the command to end; its output has been read to the end by then.
  int status = ::pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A file that cannot be opened reads as "", so a missing file shows up in the caller's comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The stored "uuid" setting, read straight from the store file.
std::string storedUuid(const std::string& dataDir) {
  sqlite3* db = nullptr;
  std::string uuid;
  std::string path = dataDir + "/settings.sqlite3";
  // Read-only mode does not create a missing file. A missing file, table or row leaves the result
  // "".
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'uuid'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // Copied here because the text belongs to the statement and is gone after the finalize.
      uuid = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  // Closed even when opening failed, since SQLite usually hands out a handle then too.
  sqlite3_close(db);
  return uuid;
}

// Compares the 8 byte PNG signature only; a missing or shorter file gives false. Its callers exist
// only when HV_LAUNCHER is defined, hence the attribute.
[[maybe_unused]] bool isPng(const std::string& path) {
  return readFile(path).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

bool gameHasNativeStart() {
  Outcome symbols = run(std::string("nm -D --defined-only '") + HV_GAME_LIBRARY + "'");
  // The leading space rejects symbols that merely end in this name.
  return symbols.output.find(" halvoreen_start") != std::string::npos;
}

// Why the hosts cannot run in this build, or "" when they can.
std::string whyNotRunnable() {
#if defined(__SANITIZE_ADDRESS__)
  return "the hosts are run by the normal build";
#endif
  return gameHasNativeStart() ? "" : "the game library has no native start yet";
}

#ifdef HV_LAUNCHER
TEST(DesktopLauncher, HeadlessRunWritesScreenshotAndKeepsDeviceId) {
  if (std::string why = whyNotRunnable(); !why.empty()) GTEST_SKIP() << why;
  hvtest::TempDir dir;
  std::string data = dir.file("data");
  std::string base = std::string("'") + HV_LAUNCHER + "' --headless --data-dir '" + data + "'";
  // The picture is asked for at frame 119 of 120, so the game has to keep running nearly to the
  // end to write it.
  Outcome first = run(base + " --frames 120 --screenshot '119:" + dir.file("out.png") + "'");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_TRUE(isPng(dir.file("out.png")));

  std::string deviceId = trimmed(readFile(data + "/device-id"));
  // A UUID as text: 32 hex digits and 4 hyphens.
  EXPECT_EQ(deviceId.size(), 36u);
  EXPECT_EQ(storedUuid(data), deviceId);

  dir.write("touches.txt", "5 down 1 320 900\n10 move 1 340 880\n20 up 1 340 880\n30 key back\n");
  // Uses the same data folder as the first launch, so this one finds the settings already stored.
  Outcome scripted = run(base + " --frames 40 --input '" + dir.file("touches.txt") +
                         "' --screenshot '39:" + dir.file("scripted.png") + "'");
  ASSERT_EQ(scripted.exitCode, 0) << scripted.output;
  EXPECT_TRUE(isPng(dir.file("scripted.png")));
  // A later launch is not a first launch: the same identifier stays stored.
  EXPECT_EQ(storedUuid(data), deviceId);
}

TEST(DesktopLauncher, BadCommandLinesExitWithCodeTwo) {
  if (std::string why = whyNotRunnable(); !why.empty()) GTEST_SKIP() << why;
  hvtest::TempDir dir;
  dir.write("bad.txt", "5 down 1 320\n");
  struct Case {
    std::string args;
    // Only a part of the output to look for, not the whole message.
    const char* message;
  };
  const Case cases[] = {
      {"--bogus", "unknown option"},
      {"--frames ten", "--frames"},
      {"--window 640", "--window"},
      {"--input '" + dir.file("bad.txt") + "'", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome outcome = run(std::string("'") + HV_LAUNCHER + "' --headless --data-dir '" +
                          dir.file("data") + "' " + c.args);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
  }
}
#endif

TEST(JavaHost, StartsTheGameWithAnalyticsAndJavaDeviceId) {
  if (std::string why = whyNotRunnable(); !why.empty()) GTEST_SKIP() << why;
  hvtest::TempDir dir;
  std::string data = dir.file("data");
  // The -D option must stand before -jar: Java passes whatever follows the jar to the program as
  // arguments.
  std::string command = std::string("'") + HV_JAVA + "' -Dhalvoreen.library='" + HV_GAME_LIBRARY +
                        "' -jar '" + HV_HOST_JAR + "' --headless --frames 5 --data-dir '" + data +
                        "'";
  Outcome outcome = run(command);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
  std::string analytics = readFile(data + "/analytics.log");
  // rfind with position 0 matches only at the very start, so this call must be the first one
  // logged.
  EXPECT_EQ(analytics.rfind("InitGoogleAnalytics\n", 0), 0u) << analytics;
  std::string javaId = trimmed(readFile(data + "/java-device-id"));
  EXPECT_FALSE(javaId.empty());
  EXPECT_EQ(storedUuid(data), javaId);
  // The desktop launcher's identifier file must not appear: here the stored identifier comes from
  // the Java side.
  EXPECT_FALSE(std::filesystem::exists(data + "/device-id"));

  // Appended after the jar, so the host itself has to reject the option.
  Outcome bad = run(command + " --bogus");
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
}

}  // namespace
