#pragma once
// Points the stored settings at a fresh, empty data folder for one test and puts the previous
// folder back afterwards, so every test starts from a first launch.

#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempDir.h"

class TempSaveData {
 public:
  TempSaveData() : dir("hv-save"), saved(eng::FileUtils::getInstance()->getDataDir()) {
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(dir.path());
  }
  // The store is closed before its folder goes.
  ~TempSaveData() {
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(saved);
  }
  TempSaveData(const TempSaveData&) = delete;
  TempSaveData& operator=(const TempSaveData&) = delete;

  const std::string& path() const { return dir.path(); }

 private:
  hvtest::TempDir dir;
  std::string saved;
};
