// The built sounds as the game plays them: found by name on the sound folders, each track and
// effect recorded alone once per test binary through SDL's disk driver, and the generator's own
// numbers and meter asked for through the build's Python.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"

namespace hvtest {

class SoundFixture : public ::testing::Test {
 protected:
  static constexpr long kRate = 44100;
  static constexpr long kMs = kRate / 1000;

  void SetUp() override;
  void TearDown() override;

  // The built files of the manifest's music folders ("bgm", "music") or of "sound".
  static std::vector<std::string> tracks();
  static std::vector<std::string> effects();
  // The tracks that play under the hits: the stage tracks and the boss track.
  static std::vector<std::string> stageTracks();

  // One loop of the track as mixed, from its first sample on; empty when it was not recorded.
  static const std::vector<int16_t>& trackLoop(const std::string& file);
  // The effect as mixed, from its first sample to the end of its file.
  static const std::vector<int16_t>& effectAlone(const std::string& file);

  // Runs Python with the generator importable as `audio` (numpy as `np`), returns what it prints.
  static std::string askGenerator(const std::string& code);
  static double generatorNumber(const std::string& expression);
  // Writes samples as a raw 16-bit file the generator's meter can read.
  static std::string writeRaw(const std::string& name, const std::vector<int16_t>& samples);

 private:
  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string savedRoot;
  std::vector<std::string> savedPaths;
};

}  // namespace hvtest
