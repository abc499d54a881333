#pragma once
// Points the stored settings at a fresh, empty data folder for one test and puts the previous
// folder back afterwards, so every test starts from a first launch.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"

class TempSaveData {
 public:
  TempSaveData() {
    char dirTemplate[] = "/tmp/hv-save-XXXXXX";
    if (mkdtemp(dirTemplate)) dir = dirTemplate;
    saved = eng::FileUtils::getInstance()->getDataDir();
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(dir);
  }
  ~TempSaveData() {
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(saved);
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
  }
  TempSaveData(const TempSaveData&) = delete;
  TempSaveData& operator=(const TempSaveData&) = delete;

  const std::string& path() const { return dir; }

 private:
  std::string dir;
  std::string saved;
};
