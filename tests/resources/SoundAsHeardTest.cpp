// The game's sounds as a player hears them, recorded through SDL's disk driver and measured in
// samples of the recording: effects that start on the tap and play whole, one loudness for
// every track with the effects on top, hits that never clip over the stage music, and music
// switches that fade instead of clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "resources/SoundFixture.h"
#include "support/DiskRecording.h"

namespace {

using hvtest::DiskRecording;
using hvtest::SoundFixture;

constexpr long kBuffer = eng::SdlAudio::kBufferFrames;

int peakOf(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The largest step between neighbouring samples anywhere in a loop, its seam included.
int ownLargestStep(const std::vector<int16_t>& loop) {
  int largest = hvtest::largestStep(loop, 0, static_cast<long>(loop.size()));
  if (!loop.empty()) largest = std::max(largest, std::abs(loop.front() - loop.back()));
  return largest;
}

using SoundAsHeard = SoundFixture;

// The tap is the call; what the player hears of the mix lags the mixer's count by the buffer
// already handed to the device, so tap to sound is that buffer plus the frames from the call's
// place in the count to the first audible sample.
TEST_F(SoundAsHeard, EveryEffectStartsOnTheTapAndPlaysWhole) {
  DiskRecording recording(2);  // slow enough that a mix rarely falls between two calls
  eng::SdlAudio* audio = recording.audio();
  if (!audio) GTEST_SKIP() << "no disk audio driver";
  struct Tap {
    std::string file;
    long at;
  };
  std::vector<Tap> taps;
  for (const std::string& file : effects()) {
    audio->preloadEffect(file);  // the game reads its effects ahead too
    for (int attempt = 0; attempt < 20; ++attempt) {
      ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + static_cast<uint64_t>(kRate)));
      const uint64_t before = recording.framesMixed();
      audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
      // A mix between the two readings leaves the tap's place unknown: tap again in silence.
      if (recording.framesMixed() == before) {
        taps.push_back({file, static_cast<long>(before)});
        break;
      }
    }
  }
  ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + static_cast<uint64_t>(kRate)));
  const std::vector<int16_t> s = recording.finish();
  ASSERT_EQ(taps.size(), effects().size()) << "mixes kept falling between the calls";

  std::ostringstream table;
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.file);
    const long first = hvtest::firstAudible(s, tap.at);
    ASSERT_GE(first, 0) << "not heard";
    const long latency = first - tap.at + kBuffer;
    EXPECT_LE(latency, 25 * kMs) << "tap to sound " << latency << " frames";

    // Whole: nothing of the sound's end is lost on the way. The generator's mix, at the level
    // it was heard at, is audible as long as the recording is, to within a few milliseconds.
    std::vector<int16_t> heard(s.begin() + first,
                               s.begin() + std::min<long>(first + kRate, s.size()));
    const long span = hvtest::lastAudible(heard) + 1;
    const std::string name = tap.file.substr(0, tap.file.size() - 4);
    const long made = static_cast<long>(generatorNumber(
        "(lambda x: np.nonzero(np.abs(x) / np.abs(x).max() * " + std::to_string(peakOf(heard)) +
        " > " + std::to_string(DiskRecording::kQuiet) + ")[0][-1] + 1)(audio._effect_mix('" + name +
        "'))"));
    EXPECT_GE(span, made - 10 * kMs) << "heard " << span << " of " << made << " frames";
    table << "  " << tap.file << ": tap to sound " << latency << " frames ("
          << latency * 1000.0 / kRate << " ms), heard " << span << " of " << made << "\n";
  }
  std::printf("%s", table.str().c_str());
}

// The generator's meter (K-weighting and gating) over what the mixer hands out: every track
// within 1 LU of the one target, and every effect at least 2 LU above it where it is loudest.
TEST_F(SoundAsHeard, TracksShareOneLoudnessAndEffectsSitOnTop) {
  const double target = generatorNumber("audio.MUSIC_LUFS");
  std::ostringstream code;
  code << "for name, path, loop in [";
  for (const std::string& file : tracks()) {
    const std::vector<int16_t>& loop = trackLoop(file);
    ASSERT_FALSE(loop.empty()) << file << " was not recorded";
    code << "('" << file << "', '" << writeRaw(file + ".raw", loop) << "', True),";
  }
  for (const std::string& file : effects()) {
    const std::vector<int16_t>& sound = effectAlone(file);
    ASSERT_FALSE(sound.empty()) << file << " was not recorded";
    code << "('" << file << "', '" << writeRaw(file + ".raw", sound) << "', False),";
  }
  code << "]:\n"
          "    x = np.fromfile(path, dtype='<i2') / 32767.0\n"
          "    m = audio.integrated_loudness(x) if loop else audio.momentary_max(x)\n"
          "    print(name, m)\n";
  std::istringstream measured(askGenerator(code.str()));
  std::map<std::string, double> loudness;
  std::string file;
  double value = 0;
  while (measured >> file >> value) loudness[file] = value;

  std::printf("  target %.1f LUFS\n", target);
  for (const std::string& track : tracks()) {
    ASSERT_EQ(loudness.count(track), 1u) << track;
    std::printf("  %-18s %6.1f LUFS integrated\n", track.c_str(), loudness[track]);
    EXPECT_NEAR(loudness[track], target, 1.0) << track;
  }
  for (const std::string& effect : effects()) {
    ASSERT_EQ(loudness.count(effect), 1u) << effect;
    std::printf("  %-18s %6.1f LUFS loudest 400 ms\n", effect.c_str(), loudness[effect]);
    EXPECT_GE(loudness[effect], target + 2.0) << effect;
  }
}

// By the levels alone, two hits landing in the same mix over the loudest moment of any stage
// track stay under full scale: the limiter is left for storms.
TEST_F(SoundAsHeard, TwoStackedHitsOverTheLoudestStageMusicLeaveHeadroom) {
  const int hit = peakOf(effectAlone("hit.mp3"));
  ASSERT_GT(hit, 0);
  for (const std::string& track : stageTracks()) {
    const int music = peakOf(trackLoop(track));
    ASSERT_GT(music, 0) << track;
    EXPECT_LT(music + 2 * hit, 32000) << track << ": music peak " << music << ", hit peak " << hit;
  }
}

// Storms of hits, from one to five in one mix, over a stage track and the boss track: not one
// sample of the recording reaches full scale.
TEST_F(SoundAsHeard, HitStormsOverStageMusicNeverClip) {
  const int stormPattern[] = {2, 0, 5, 1, 1, 1, 0, 3, 2, 2, 0, 0, 4, 1};
  for (const char* track : {"m721_stage1.mp3", "m730_boss.mp3"}) {
    SCOPED_TRACE(track);
    DiskRecording recording(2);
    eng::SdlAudio* audio = recording.audio();
    if (!audio) GTEST_SKIP() << "no disk audio driver";
    audio->preloadEffect("hit.mp3");
    audio->playBackgroundMusic(track, true);
    const uint64_t end = static_cast<uint64_t>(4 * kRate);
    int hits = 0;
    for (size_t mix = 0; recording.framesMixed() < end; ++mix) {
      const int count = stormPattern[mix % std::size(stormPattern)];
      for (int i = 0; i < count; ++i) hits += audio->playEffect("hit.mp3", false, 1, 0, 1) != 0;
      ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + kBuffer));
    }
    const std::vector<int16_t> s = recording.finish();
    const long clipped =
        std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32767; });
    EXPECT_GT(hits, 50);
    EXPECT_EQ(clipped, 0) << "over " << s.size() << " frames with " << hits << " hits";
    std::printf("  %s: %d hits, peak %d, %ld clipped\n", track, hits, peakOf(s), clipped);
  }
}

// Every music change the game makes, at a place in the old track no one chose: around the
// switch the recording steps no harder than the two tracks do by themselves.
TEST_F(SoundAsHeard, MusicChangesStepNoHarderThanTheTracks) {
  struct Change {
    const char* from;
    const char* to;  // empty: the music stops
  };
  const Change changes[] = {
      {"m706_title.mp3", "m707_ranking.mp3"},
      {"m707_ranking.mp3", "m706_title.mp3"},
      {"m706_title.mp3", "m710_story.mp3"},
      {"m710_story.mp3", "m720_stage0.mp3"},
      {"m706_title.mp3", "m721_stage1.mp3"},
      {"m722_stage2.mp3", "m730_boss.mp3"},
      {"m723_stage3.mp3", "m730_boss.mp3"},
      {"m730_boss.mp3", ""},
      {"m720_stage0.mp3", ""},
      {"m730_boss.mp3", "m706_title.mp3"},
      {"m721_stage1.mp3", "m706_title.mp3"},
      {"m710_story.mp3", ""},
  };
  long offset = 0;
  for (const Change& change : changes) {
    const std::string to = change.to;
    SCOPED_TRACE(std::string(change.from) + " -> " + (to.empty() ? "stop" : to));
    int own = ownLargestStep(trackLoop(change.from));
    if (!to.empty()) own = std::max(own, ownLargestStep(trackLoop(to)));
    ASSERT_GT(own, 0);

    DiskRecording recording;
    eng::SdlAudio* audio = recording.audio();
    if (!audio) GTEST_SKIP() << "no disk audio driver";
    audio->playBackgroundMusic(change.from, true);
    ASSERT_TRUE(recording.waitForMusic());
    // Somewhere else in the old track each time.
    offset += 7919;
    ASSERT_TRUE(recording.waitUntil(recording.framesMixed() + kRate / 2 + offset % kRate));
    const long at = static_cast<long>(recording.framesMixed());
    long started = at;  // once the new track is decoded, it starts within a few mixes
    if (to.empty()) {
      audio->stopBackgroundMusic();
    } else {
      audio->playBackgroundMusic(to, true);
      ASSERT_TRUE(recording.waitForMusic());
      started = static_cast<long>(recording.framesMixed());
    }
    ASSERT_TRUE(recording.waitUntil(static_cast<uint64_t>(started + kRate / 2)));
    const std::vector<int16_t> s = recording.finish();
    const int step = hvtest::largestStep(s, at - 20 * kMs, started + 4 * kBuffer + 50 * kMs);
    EXPECT_LE(step, own) << "a click of " << step << " at frame " << at;
    std::printf("  %s -> %s: largest step %d, the tracks' own %d\n", change.from,
                to.empty() ? "stop" : change.to, step, own);
  }
}

}  // namespace
