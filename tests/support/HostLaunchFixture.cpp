#include "support/HostLaunchFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

HostLaunchFixture::HostLaunchFixture(const std::string& name, std::string javaProgram,
                                     std::string gameLibrary, std::string hostJar)
    : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
      java(std::move(javaProgram)),
      library(std::move(gameLibrary)),
      jar(std::move(hostJar)) {}

void HostLaunchFixture::SetUp() {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no Java VM under the address sanitizer";
#endif
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
}

void HostLaunchFixture::TearDown() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

int HostLaunchFixture::runHost(const std::string& options, const std::string& javaFlags,
                               int timeoutSeconds) const {
  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
  command += "'" + java + "' ";
  if (!javaFlags.empty()) command += javaFlags + " ";
  command += "-Dhalvoreen.library='" + library + "' -jar '" + jar + "' --headless --data-dir '" +
             (dir / "data").string() + "' " + options + " >'" + (dir / "out.log").string() +
             "' 2>&1";
  return std::system(command.c_str());
}

std::string HostLaunchFixture::readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
