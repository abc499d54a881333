#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"

// A test whose stored settings start empty in a data folder of its own, removed afterwards.
class FreshStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("hv_foundation_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    previousDataDir = eng::FileUtils::getInstance()->getDataDir();
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(dataDir.string());
  }

  void TearDown() override {
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(previousDataDir);
    std::filesystem::remove_all(dataDir);
  }

  // Drops everything stored so far.
  void wipe() {
    eng::SettingsStore::closeInstance();
    std::filesystem::remove_all(dataDir);
  }

  eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }

  std::filesystem::path dataDir;
  std::string previousDataDir;
};
