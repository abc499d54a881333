#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempDir.h"

// Every test binary gets a data folder of its own, so no test can touch the player's save data
// and test binaries running side by side never share a store. Tests that need a particular
// folder still set one themselves.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const hvtest::TempDir home("halvoreen-tests");
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  return RUN_ALL_TESTS();
}
