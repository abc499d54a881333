/*
 * Each run is one shell command line handed to std::system, with both output streams sent to a log
 * that readFile() can fetch afterwards. The log is overwritten by each run.
 */
#include "support/HostLaunchFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

HostLaunchFixture::HostLaunchFixture(const std::string& name, std::string javaProgram,
                                     std::string gameLibrary, std::string hostJar)
    : folder(name),
      dir(folder.path()),
      java(std::move(javaProgram)),
      library(std::move(gameLibrary)),
      jar(std::move(hostJar)) {}

void HostLaunchFixture::SetUp() {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no Java VM under the address sanitizer";
#endif
  std::filesystem::create_directories(dir / "data");
}

int HostLaunchFixture::runHost(const std::string& options, const std::string& javaFlags,
                               int timeoutSeconds) const {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
  // Paths stand in single quotes, so they may hold spaces but no single quote. javaFlags and
  // options stay unquoted for the shell to split into words.
  command += "'" + java + "' ";
  if (!javaFlags.empty()) command += javaFlags + " ";
  command += "-Dhalvoreen.library='" + library + "' -jar '" + jar + "' --headless --data-dir '" +
             (dir / "data").string() + "' " + options + " >'" + (dir / "out.log").string() +
             "' 2>&1";
  // This is a wait status, not an exit code: a run ended by timeout (exit code 124) gives 124 *
  // 256 = 31744 on Linux.
  return std::system(command.c_str());
}

std::string HostLaunchFixture::readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
