// Every music track loops without a gap as the game plays it. Each track is played through the
// sound backend while SDL's disk audio driver writes the mixed output to a file, over two loop
// points: the recording must repeat after exactly the loop length the generator made, and must
// neither go quiet nor jump harder than the music itself does near a loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "resources/ResourceFiles.h"
#include "support/DiskRecording.h"

namespace {

// The device as the sound backend opens it: 44.1 kHz.
constexpr long kDeviceRate = 44100;
// The rate the generator writes its tracks at.
constexpr long kTrackRate = 44100;

// Near a loop point: 50 ms either side.
constexpr long kNear = kDeviceRate / 20;
// A run of samples this close to zero is quiet; a gap longer than 5 ms is heard.
constexpr int kQuietLevel = 64;
constexpr long kLongestQuietAllowed = kDeviceRate * 5 / 1000;

// The loop length in samples of each track, as the generator computes it.
std::map<std::string, long> generatedLoopLengths() {
  std::string gen = std::string(HV_SOURCE_DIR) + "/resources/gen";
  std::string command =
      std::string(HV_PYTHON3) + " -c \"import sys; sys.path.insert(0, '" + gen +
      "'); import audio; [print(n, audio.loop_samples(n)) for n in audio.TRACKS]\"";
  std::map<std::string, long> lengths;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lengths;
  char name[128];
  long samples = 0;
  while (std::fscanf(pipe, "%127s %ld", name, &samples) == 2) lengths[name] = samples;
  pclose(pipe);
  return lengths;
}

// Plays the file as looping music and returns the first channel of the mixed output from the
// music's first sound on, `frames` long; shorter when nothing or too little was recorded.
std::vector<int16_t> recordMusic(const std::string& file, long frames) {
  hvtest::DiskRecording recording;
  if (!recording.audio()) return {};
  recording.audio()->playBackgroundMusic(file, true);
  // Once decoded, the track starts within a few mixes.
  if (!recording.waitForMusic()) return {};
  recording.waitUntil(recording.framesMixed() +
                      static_cast<uint64_t>(frames + 8 * eng::SdlAudio::kBufferFrames));
  std::vector<int16_t> s = recording.finish();
  auto sound = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
  if (s.end() - sound < frames) return {};
  return std::vector<int16_t>(sound, sound + frames);
}

// The shift within `nominal` ± `range` after which the recording best repeats itself.
long repeatAfter(const std::vector<int16_t>& s, long from, long nominal, long range) {
  constexpr long kSpan = 4096;
  long best = nominal;
  long long bestCost = -1;
  for (long shift = nominal - range; shift <= nominal + range; ++shift) {
    long long cost = 0;
    for (long i = from; i < from + kSpan; ++i) cost += std::abs(s[i] - s[i + shift]);
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best = shift;
    }
  }
  return best;
}

long longestQuietRun(const std::vector<int16_t>& s, long from, long to) {
  long longest = 0;
  long run = 0;
  for (long i = from; i < to; ++i) {
    run = std::abs(s[i]) <= kQuietLevel ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

std::vector<std::string> musicTracks() {
  std::vector<std::string> tracks;
  for (const hvtest::ManifestEntry& e : hvtest::readManifest()) {
    if (e.folder == "bgm" || e.folder == "music") tracks.push_back(e.name);
  }
  return tracks;
}

// Finds the built tracks by name, as the game does, and puts the search paths back afterwards.
class MusicLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    files->setResourceRoot(hvtest::resourceRoot().string());
    files->setSearchPaths({"bgm", "music"});
  }
  void TearDown() override {
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedPaths);
  }

  eng::FileUtils* files = eng::FileUtils::getInstance();
  const std::string savedRoot = files->getResourceRoot();
  const std::vector<std::string> savedPaths = files->getSearchPaths();
};

TEST_F(MusicLoop, TheGeneratorMakesEveryListedTrack) {
  std::set<std::string> listed;
  for (const std::string& name : musicTracks()) listed.insert(name);
  std::set<std::string> generated;
  for (const auto& [name, samples] : generatedLoopLengths()) generated.insert(name + ".mp3");
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(listed, generated);
}

TEST_F(MusicLoop, EveryTrackLoopsAfterItsLengthWithoutGapOrClick) {
  const std::map<std::string, long> loopLengths = generatedLoopLengths();
  for (const std::string& file : musicTracks()) {
    SCOPED_TRACE(file);
    auto found = loopLengths.find(file.substr(0, file.size() - 4));
    ASSERT_NE(found, loopLengths.end()) << "the generator does not know the track";
    const long loop = found->second * kDeviceRate / kTrackRate;  // in device samples

    // Two loop points, and room to look past the second.
    const long frames = 2 * loop + kDeviceRate / 10;
    std::vector<int16_t> s = recordMusic(file, frames);
    ASSERT_EQ(static_cast<long>(s.size()), frames) << "the music was not recorded";

    // A track decoded with the encoder's delay or padding left in repeats later than its loop.
    const long repeat = repeatAfter(s, loop / 3, loop, 4000);
    EXPECT_NEAR(repeat * kTrackRate / kDeviceRate, found->second, 2);

    const int ownLargestStep = hvtest::largestStep(s, kNear, loop - kNear);
    for (long point = loop; point + kNear <= frames; point += loop) {
      EXPECT_LE(longestQuietRun(s, point - kNear, point + kNear), kLongestQuietAllowed)
          << "quiet at the loop point " << point;
      EXPECT_LE(hvtest::largestStep(s, point - kNear, point + kNear), ownLargestStep)
          << "a click at the loop point " << point;
    }
  }
}

}  // namespace
