#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/TempDir.h"

namespace {

// Names the folder a test binary made, for the copies of itself it starts (a death test's child
// runs the binary again with its parent's environment): they keep the parent's folder rather than
// make one each that their exit would leave behind.
const char* kOwnFolder = "HV_TEST_DATA_HOME";

}  // namespace

// Every test binary gets a data folder of its own, so no test can touch the player's save data
// and test binaries running side by side never share a store. Tests that need a particular
// folder still set one themselves.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::optional<hvtest::TempDir> home;
  if (std::getenv(kOwnFolder) == nullptr) {
    home.emplace("halvoreen-tests");
    setenv("XDG_DATA_HOME", home->path().c_str(), 1);
    setenv(kOwnFolder, home->path().c_str(), 1);
  }
  return RUN_ALL_TESTS();
}
