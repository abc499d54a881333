#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

// A test that runs the whole game as the app's activity starts it: the Java host, headless, with
// the save data in a folder of the test's own under the temp directory and everything the game
// prints in "out.log" beside it. The fixture owns the folder; it skips under the address
// sanitizer, which cannot host a Java VM.
class HostLaunchFixture : public ::testing::Test {
 protected:
  // The folder is "<name>-XXXXXX"; java, library and jar are the programs a run starts.
  HostLaunchFixture(const std::string& name, std::string java, std::string library,
                    std::string jar);
  void SetUp() override;

  // Runs the host with the given game options and returns the shell's status. javaFlags go to the
  // virtual machine; a positive timeout stops a run that hangs.
  int runHost(const std::string& options, const std::string& javaFlags = "",
              int timeoutSeconds = 0) const;
  // A whole file ("" when it is missing).
  static std::string readFile(const std::filesystem::path& path);

  const hvtest::TempDir folder;
  // The folder's path, for joining names to.
  const std::filesystem::path dir;

 private:
  std::string java;
  std::string library;
  std::string jar;
};
