// The stage's music as a player hears it, recorded through SDL's disk driver: coming from the
// menu's track, the first track heard in a stage is the stage's own, never the boss track that
// the set-up asks for before the layout's opening record replaces it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "foundation/BgmPlayer.h"
#include "stage/StageFixture.h"
#include "support/DiskRecording.h"

namespace {

using hvtest::DiskRecording;

constexpr long kBuffer = eng::SdlAudio::kBufferFrames;
constexpr long kMatch = 256;  // a quarter of a mix: less than a mix of the boss track is caught

// The track's first frames as the mixer hands them out, from its first sample on.
std::vector<int16_t> openingOf(const std::string& file) {
  DiskRecording recording;
  if (!recording.audio()) return {};
  recording.audio()->playBackgroundMusic(file, true);
  if (!recording.waitForMusic()) return {};
  recording.waitUntil(recording.framesMixed() + 8 * kBuffer + kMatch);
  std::vector<int16_t> s = recording.finish();
  auto first = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
  if (s.end() - first < kMatch) return {};
  return std::vector<int16_t>(first, first + kMatch);
}

// Where in the recording the opening is heard, or -1.
long heardAt(const std::vector<int16_t>& s, const std::vector<int16_t>& opening) {
  for (long at = 0; at + kMatch <= static_cast<long>(s.size()); ++at) {
    long differs = 0;
    for (long i = 0; i < kMatch && differs < 8 * kMatch; ++i) {
      differs += std::abs(s[static_cast<size_t>(at + i)] - opening[static_cast<size_t>(i)]);
    }
    if (differs < 8 * kMatch) return at;
  }
  return -1;
}

using StageMusic = StageFixture;

TEST_F(StageMusic, TheStagesOwnTrackIsTheFirstHeard) {
  const std::vector<int16_t> boss = openingOf("m730_boss.mp3");
  const std::vector<int16_t> own = openingOf("m720_stage0.mp3");
  if (boss.empty() || own.empty()) GTEST_SKIP() << "no disk audio driver";

  // A mix every 40 ms: slow enough that the set-up's two requests, made one right after the
  // other, never have two mixes between them, as a sound card's 12 ms would not either.
  DiskRecording recording(40);
  recording.installAsGameAudio();
  BgmPlayer::getInstance().setSoundOn(true);
  BgmPlayer::getInstance().playBgm("m706_title.mp3", true);
  ASSERT_TRUE(recording.waitForMusic());
  ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + 4 * kBuffer));
  ASSERT_NE(openStage(), nullptr);
  // The first frame of play comes a frame's time after the set-up, or later on a busy machine:
  // mixes fall in between.
  ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + 2 * kBuffer));
  stepFrames(2);
  ASSERT_TRUE(recording.waitForMusic());
  ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + 2 * kBuffer + kMatch));
  const std::vector<int16_t> s = recording.finish();

  EXPECT_EQ(heardAt(s, boss), -1) << "the boss track was heard at the stage's start";
  EXPECT_GE(heardAt(s, own), 0) << "the stage's track was not heard";
}

}  // namespace
