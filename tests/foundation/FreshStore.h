#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/platform/SettingsStore.h"
#include "support/TempSaveData.h"

// A test whose stored settings start empty in a data folder of its own, removed afterwards.
class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    save.emplace();
    dataDir = save->path();
  }

  void TearDown() override { save.reset(); }

  // Drops everything stored so far.
  void wipe() {
    eng::SettingsStore::closeInstance();
    std::filesystem::remove_all(dataDir);
  }

  eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }

  std::optional<TempSaveData> save;
  std::filesystem::path dataDir;
};
