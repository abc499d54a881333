// The mixer on its own, fed with made-up sounds and read mix by mix: what comes out is what a
// device would play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kMix = 512;

// A sound of `frames` stereo frames, both channels `value(i)`.
template <typename F>
eng::AudioMixer::Samples sound(int frames, F value) {
  auto samples = std::make_shared<std::vector<int16_t>>();
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(value(i));
    samples->push_back(v);
    samples->push_back(v);
  }
  return samples;
}

eng::AudioMixer::Samples level(int frames, int value) {
  return sound(frames, [value](int) { return value; });
}

// The first channel of `mixes` mixes.
std::vector<int16_t> run(eng::AudioMixer& mixer, int mixes) {
  std::vector<int16_t> left;
  std::vector<int16_t> out(kMix * eng::AudioMixer::kChannels);
  for (int m = 0; m < mixes; ++m) {
    mixer.mix(out.data(), kMix);
    for (int i = 0; i < kMix; ++i) left.push_back(out[static_cast<size_t>(2 * i)]);
  }
  return left;
}

int largestStep(const std::vector<int16_t>& s) {
  int largest = 0;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
  return largest;
}

// A track held at a high level (the worst place to be cut) that is replaced by a quiet one, or
// stopped: the output falls over the fade instead of jumping.
TEST(AudioMixer, ReplacingOrStoppingATrackFadesItOut) {
  const auto quiet = sound(kRate, [](int i) { return 300 * std::sin(i * 0.05); });
  for (bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stop" : "switch");
    eng::AudioMixer mixer(kRate, 4);
    mixer.playMusic(level(kRate, 20000), true);
    std::vector<int16_t> s = run(mixer, 3);
    ASSERT_EQ(s.back(), 20000);
    if (stop) {
      mixer.stopMusic();
    } else {
      mixer.playMusic(quiet, true);
    }
    std::vector<int16_t> after = run(mixer, 4);
    after.insert(after.begin(), s.back());
    EXPECT_LE(largestStep(after), 20000 / mixer.getFadeFrames() + 20);
    EXPECT_LT(std::abs(after.back()), 301);  // the old track is gone
  }
}

// The set-up's track asked for and replaced within one step is never heard.
TEST(AudioMixer, ATrackReplacedBeforeItSoundedIsNeverHeard) {
  eng::AudioMixer mixer(kRate, 4);
  mixer.playMusic(level(kRate, 1000), true);
  run(mixer, 1);  // a mix between the two requests
  mixer.playMusic(level(kRate, -1000), true);
  const std::vector<int16_t> s = run(mixer, 4);
  EXPECT_EQ(*std::max_element(s.begin(), s.end()), 0);
  EXPECT_EQ(s.back(), -1000);
}

// A loop repeats its frames exactly; an effect under the ceiling comes out unchanged, only
// later by the look-ahead.
TEST(AudioMixer, LoopsAndQuietSoundsPassUnchanged) {
  eng::AudioMixer mixer(kRate, 4);
  const int length = 1000;
  mixer.playMusic(sound(length, [](int i) { return i * 7 - 3500; }), true);
  const std::vector<int16_t> s = run(mixer, 8);
  const auto start = std::find(s.begin(), s.end(), -3500) - s.begin();
  ASSERT_LT(start + 2 * length, static_cast<long>(s.size()));
  for (long i = 0; i < 2 * length; ++i) ASSERT_EQ(s[start + i], (i % length) * 7 - 3500) << i;

  eng::AudioMixer effects(kRate, 4);
  ASSERT_TRUE(effects.playEffect(1, sound(300, [](int i) { return 1 + i * 50; }), false, 1, 0));
  const std::vector<int16_t> e = run(effects, 2);
  const int lag = effects.getLookaheadFrames();
  for (int i = 0; i < lag; ++i) EXPECT_EQ(e[static_cast<size_t>(i)], 0);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(e[static_cast<size_t>(lag + i)], 1 + i * 50) << i;
  EXPECT_EQ(e[static_cast<size_t>(lag + 300)], 0);
}

// Sounds stacked far past full scale, landing in one mix and a few mixes apart: the limiter
// brings them under the ceiling without one clipped sample and without a jump, and lets go
// once they are over.
TEST(AudioMixer, StackedSoundsAreLimitedNotClipped) {
  eng::AudioMixer mixer(kRate, 8);
  mixer.playMusic(sound(kRate, [](int i) { return 6000 * std::sin(i * 0.03); }), true);
  run(mixer, 2);
  const auto hit = sound(3000, [](int i) { return 15000 * std::sin(i * 0.2) * (1 - i / 3000.0); });
  for (unsigned int id = 1; id <= 4; ++id) ASSERT_TRUE(mixer.playEffect(id, hit, false, 1, 0));
  std::vector<int16_t> s = run(mixer, 2);
  for (unsigned int id = 5; id <= 8; ++id) ASSERT_TRUE(mixer.playEffect(id, hit, false, 1, 0));
  EXPECT_FALSE(mixer.playEffect(9, hit, false, 1, 0)) << "every voice is busy";
  const std::vector<int16_t> more = run(mixer, 30);
  s.insert(s.end(), more.begin(), more.end());
  EXPECT_EQ(std::count_if(s.begin(), s.end(), [](int16_t v) { return std::abs(v) >= 32767; }), 0);
  EXPECT_GT(*std::max_element(s.begin(), s.end()), 30000);  // it was loud: the limit was met
  EXPECT_LT(largestStep(s), 32000 / 4);
  // Over: the music alone again, at its own level.
  const std::vector<int16_t> tail(s.end() - kMix, s.end());
  EXPECT_NEAR(*std::max_element(tail.begin(), tail.end()), 6000, 60);
}

// Stopping an effect fades it; stopping one not heard yet frees its voice at once.
TEST(AudioMixer, StoppedEffectsFadeOrFreeTheirVoice) {
  eng::AudioMixer mixer(kRate, 1);
  ASSERT_TRUE(mixer.playEffect(1, level(kRate, 12000), false, 1, 0));
  mixer.stopEffect(1);
  ASSERT_TRUE(mixer.playEffect(2, level(kRate, 12000), false, 1, 0));
  const std::vector<int16_t> s = run(mixer, 2);
  EXPECT_EQ(s.back(), 12000);
  mixer.stopEffect(2);
  mixer.stopEffect(99);  // never played: ignored
  std::vector<int16_t> after = run(mixer, 2);
  after.insert(after.begin(), s.back());
  EXPECT_EQ(after.back(), 0);
  EXPECT_LE(largestStep(after), 12000 / mixer.getFadeFrames() + 20);
  EXPECT_TRUE(mixer.playEffect(3, level(10, 1), false, 1, 0));
}

}  // namespace
