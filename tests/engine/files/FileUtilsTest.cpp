/*
 * Runs the shared file lookup against a temporary folder: how names resolve, which are refused,
 * and how contents come back as text, bytes or a property list. The fixture points the one
 * FileUtils instance at a fresh folder with no search paths, so a test sees just the files it
 * wrote and the paths it added. Refusals and parse errors show as empty results plus a log line,
 * which the tests capture. The data folder test stands apart and works on environment variables
 * instead.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "engine/files/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// Restores the shared FileUtils so other tests see the build's resources again.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files = eng::FileUtils::getInstance();
    // The old settings must be read before the two setters below overwrite them, or there would be
    // nothing to put back.
    savedRoot = files->getResourceRoot();
    savedPaths = files->getSearchPaths();
    files->setResourceRoot(dir.path());
    files->setSearchPaths({});
  }
  void TearDown() override {
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedPaths);
  }

  hvtest::TempDir dir;
  eng::FileUtils* files = nullptr;
  std::string savedRoot;
  std::vector<std::string> savedPaths;
};

TEST_F(FileUtilsTest, ResolvesRootFirstThenSearchPathsInOrder) {
  dir.write("top.png", "root");
  dir.write("common/top.png", "common");
  dir.write("common/both.png", "common");
  dir.write("game/both.png", "game");
  dir.write("game/only.png", "game");
  dir.write("bullet/e01.png", "root-bullet");
  dir.write("game/bullet/e02.png", "game-bullet");
  // The order of these two calls is the order of the search: both.png exists in each folder and
  // has to come from common.
  files->addSearchPath("common");
  files->addSearchPath("game");

  struct Case {
    const char* name;
    const char* expected;  // content of the file found, or nullptr for none
  };
  const Case cases[] = {
      {"top.png", "root"},
      {"both.png", "common"},
      {"only.png", "game"},
      {"bullet/e01.png", "root-bullet"},
      {"bullet/e02.png", "game-bullet"},
      {"missing.png", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files->isFileExist(c.name), c.expected != nullptr);
    // A missing file reads as an empty string, so the existence check above is what tells it from
    // an empty file.
    EXPECT_EQ(files->getStringFromFile(c.name), c.expected ? c.expected : "");
  }
  // A full path handed back in reads the same file.
  std::string full = files->fullPathForFilename("only.png");
  EXPECT_EQ(full, dir.file("game/only.png"));
  EXPECT_EQ(files->getStringFromFile(full), "game");
}

TEST_F(FileUtilsTest, RefusesNamesThatLeaveTheResourceFolders) {
  // A second folder beside the resource root; its file really exists, so an empty result for it
  // means refused and not merely absent.
  hvtest::TempDir outside;
  std::string secret = outside.write("secret.txt", "secret");
  dir.write("common/ok.txt", "ok");
  dir.write("a..b.txt", "dots in a name are fine");
  files->addSearchPath("common");

  const char* refused[] = {"../secret.txt", "common/../../secret.txt", "..", "/etc/passwd",
                           "common/..",     "..\\secret.txt",          ""};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    // A fresh capture for each name, so a line logged for an earlier one cannot satisfy the check.
    eng::LogCapture log;
    EXPECT_EQ(files->fullPathForFilename(name), "");
    EXPECT_EQ(files->getStringFromFile(name), "");
    EXPECT_FALSE(files->isFileExist(name));
    // The empty name finds nothing either, but no log line is demanded for it.
    if (name[0] != '\0') {
      EXPECT_TRUE(log.contains("refused resource name"));
    }
  }
  EXPECT_EQ(files->getStringFromFile(secret), "");
  EXPECT_EQ(files->getStringFromFile("a..b.txt"), "dots in a name are fine");
  EXPECT_EQ(files->getStringFromFile("ok.txt"), "ok");

  eng::LogCapture log;
  files->addSearchPath("../outside");
  EXPECT_TRUE(log.contains("refused search path"));
  // Still only common: a refused path is not stored.
  EXPECT_EQ(files->getSearchPaths().size(), 1u);
}

TEST_F(FileUtilsTest, ReadsBytesExactlyAsStored) {
  // The explicit length of 28 keeps the bytes after the embedded zero; without it the string would
  // stop at 19. The mixed line endings would show any newline translation.
  std::string bytes("line1\r\nline2\rline3\n\0binary\xff\xfe", 28);
  bytes += std::string(200000, 'x');  // larger than one read buffer
  dir.write("data.bin", bytes);
  EXPECT_EQ(files->getStringFromFile("data.bin"), bytes);
  std::vector<uint8_t> data = files->getDataFromFile("data.bin");
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

  dir.write("empty.txt", "");
  EXPECT_TRUE(files->isFileExist("empty.txt"));
  EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
  EXPECT_TRUE(files->getDataFromFile("missing.bin").empty());
  // A folder is not a file.
  dir.write("folder/inner.txt", "x");
  EXPECT_FALSE(files->isFileExist("folder"));
}

TEST_F(FileUtilsTest, ReadsPropertyListOrEmptyMapWithLogLine) {
  dir.write("good.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//x//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
            "<plist version=\"1.0\"><dict><key>name</key><string>雪</string>"
            "<key>count</key><integer>3</integer></dict></plist>\n");
  // The string element is never closed, so the whole file is rejected, not just that entry.
  dir.write("broken.plist", "<plist><dict><key>name</key><string>x</dict></plist>");
  eng::ValueMap map = files->getValueMapFromFile("good.plist");
  EXPECT_EQ(map["name"].asString(), "雪");
  EXPECT_EQ(map["count"].asInt(), 3);

  for (const char* name : {"broken.plist", "missing.plist"}) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile(name).empty());
    // The log has to name the file, whether it is broken or missing.
    EXPECT_TRUE(log.contains(name));
  }
}

TEST(FileUtilsDataDir, DefaultFollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv call below may invalidate the pointer that getenv returned.
  std::string xdg = savedXdg ? savedXdg : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(eng::FileUtils::defaultDataDir(), "/tmp/xdg/halvoreen");
  ::unsetenv("XDG_DATA_HOME");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // With no HOME there is no expected path to build, so this half is skipped.
  if (!home.empty()) {
    EXPECT_EQ(eng::FileUtils::defaultDataDir(), home + "/.local/share/halvoreen");
  }
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (savedXdg) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
