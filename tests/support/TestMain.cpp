#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test binary gets a data folder of its own, so no test can touch the player's save data
// and test binaries running side by side never share a store. Tests that need a particular
// folder still set one themselves.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char pattern[] = "/tmp/halvoreen-tests-XXXXXX";
  const char* home = mkdtemp(pattern);
  if (home) setenv("XDG_DATA_HOME", home, 1);
  int result = RUN_ALL_TESTS();
  if (home) {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  return result;
}
