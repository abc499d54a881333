#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A few milliseconds: long enough that the end of a track is no step, short enough that the
// switch still falls where it was asked for.
constexpr int kFadeMs = 5;
// The limiter sees this far ahead (about 1.5 ms at 44.1 kHz) and can bring its gain from full
// to nothing within it, so no sample it hands out is over the ceiling.
constexpr int kLookaheadFrames = 64;
// The gain comes back over about 50 ms once the peak has passed.
constexpr int kReleaseMs = 50;
// Just under full scale.
constexpr float kCeiling = 32000.0f;

float clampVolume(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int voices)
    : fadeFrames(std::max(1, sampleRate * kFadeMs / 1000)),
      lookahead(kLookaheadFrames),
      releaseStep(1.0f / static_cast<float>(std::max(1, sampleRate * kReleaseMs / 1000))),
      effects(static_cast<size_t>(std::max(0, voices))),
      work(static_cast<size_t>(kLookaheadFrames * kChannels), 0.0f) {}

void AudioMixer::fadeOut(Voice& voice) const {
  if (voice.fadeLeft < 0) voice.fadeLeft = fadeFrames;
}

void AudioMixer::playMusic(Samples track, bool loop) {
  std::lock_guard<std::mutex> hold(lock);
  retireMusic();
  if (!track || track->empty()) return;
  music.sound = std::move(track);
  music.loop = loop;
  music.waitMixes = 1;
}

void AudioMixer::stopMusic() {
  std::lock_guard<std::mutex> hold(lock);
  retireMusic();
}

// A track that has sounded fades out on its own voice; one not yet heard is dropped.
void AudioMixer::retireMusic() {
  if (music.sound && music.frame > 0 && !musicPaused) {
    fadeOut(music);
    leaving.push_back(std::move(music));
  }
  music = Voice{};
  musicPaused = false;
}

void AudioMixer::pauseMusic() {
  std::lock_guard<std::mutex> hold(lock);
  if (music.sound) musicPaused = true;
}

void AudioMixer::resumeMusic() {
  std::lock_guard<std::mutex> hold(lock);
  musicPaused = false;
}

void AudioMixer::setMusicVolume(float volume) {
  std::lock_guard<std::mutex> hold(lock);
  musicVolume = clampVolume(volume);
}

bool AudioMixer::playEffect(unsigned int id, Samples sound, bool loop, float gain, float pan) {
  if (!sound || sound->empty()) return false;
  std::lock_guard<std::mutex> hold(lock);
  auto free = std::find_if(effects.begin(), effects.end(), [](const Voice& v) { return !v.sound; });
  if (free == effects.end()) return false;
  const float p = std::clamp(pan, -1.0f, 1.0f);
  *free = Voice{};
  free->sound = std::move(sound);
  free->id = id;
  free->loop = loop;
  free->left = clampVolume(gain) * (p > 0 ? 1 - p : 1.0f);
  free->right = clampVolume(gain) * (p < 0 ? 1 + p : 1.0f);
  return true;
}

void AudioMixer::stopEffect(unsigned int id) {
  if (id == 0) return;
  std::lock_guard<std::mutex> hold(lock);
  for (Voice& voice : effects) {
    if (!voice.sound || voice.id != id) continue;
    if (voice.frame == 0) {
      voice = Voice{};  // not heard yet: nothing to fade
    } else {
      fadeOut(voice);
    }
  }
}

void AudioMixer::setEffectsVolume(float volume) {
  std::lock_guard<std::mutex> hold(lock);
  effectsVolume = clampVolume(volume);
}

uint64_t AudioMixer::getFramesMixed() const {
  std::lock_guard<std::mutex> hold(lock);
  return framesMixed;
}

bool AudioMixer::isMusicPlaying() const {
  std::lock_guard<std::mutex> hold(lock);
  return music.sound && !musicPaused;
}

bool AudioMixer::addVoice(Voice& voice, float level, int frames) {
  const std::vector<int16_t>& data = *voice.sound;
  const size_t length = data.size() / kChannels;
  float* into = work.data() + static_cast<size_t>(lookahead * kChannels);
  for (int i = 0; i < frames; ++i) {
    if (voice.frame >= length) {
      if (!voice.loop || length == 0) return false;
      voice.frame = 0;
    }
    float fade = 1.0f;
    if (voice.fadeLeft >= 0) {
      if (voice.fadeLeft == 0) return false;
      fade = static_cast<float>(voice.fadeLeft--) / static_cast<float>(fadeFrames);
    }
    const int16_t* frame = data.data() + voice.frame * kChannels;
    into[2 * i] += frame[0] * level * voice.left * fade;
    into[2 * i + 1] += frame[1] * level * voice.right * fade;
    ++voice.frame;
  }
  return !(voice.fadeLeft == 0 || (!voice.loop && voice.frame >= length));
}

void AudioMixer::mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> hold(lock);
  const size_t total = static_cast<size_t>((lookahead + frames) * kChannels);
  if (work.size() != total) work.resize(total);
  std::fill(work.begin() + lookahead * kChannels, work.end(), 0.0f);

  if (music.sound && !musicPaused) {
    if (music.waitMixes > 0) {
      --music.waitMixes;
    } else if (!addVoice(music, musicVolume, frames)) {
      music = Voice{};
    }
  }
  for (size_t i = 0; i < leaving.size();) {
    if (addVoice(leaving[i], musicVolume, frames)) {
      ++i;
    } else {
      leaving.erase(leaving.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (Voice& voice : effects) {
    if (voice.sound && !addVoice(voice, effectsVolume, frames)) voice = Voice{};
  }
  limit(out, frames);
  framesMixed += static_cast<uint64_t>(frames);
}

// The gain each frame needs to stay under the ceiling, taken back from the end so that it falls
// at most 1/lookahead a frame (ahead of a peak, never at it), and forward so that it rises again
// slowly. Only the first `frames` of the look-ahead and this mix are handed out; the rest waits
// for the next mix, which can see what follows it.
void AudioMixer::limit(int16_t* out, int frames) {
  const int span = lookahead + frames;
  if (static_cast<int>(gains.size()) != span) gains.resize(static_cast<size_t>(span));
  const float fall = 1.0f / static_cast<float>(lookahead);
  float next = 1.0f;
  for (int i = span - 1; i >= 0; --i) {
    const float peak = std::max(std::fabs(work[2 * i]), std::fabs(work[2 * i + 1]));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    next = std::min(need, next + fall);
    gains[static_cast<size_t>(i)] = next;
  }
  float g = gain;
  for (int i = 0; i < frames; ++i) {
    g = std::min(gains[static_cast<size_t>(i)], g + releaseStep);
    for (int c = 0; c < kChannels; ++c) {
      const float v = std::round(work[static_cast<size_t>(kChannels * i + c)] * g);
      out[kChannels * i + c] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
  }
  gain = g;
  std::copy(work.begin() + frames * kChannels, work.end(), work.begin());
}

}  // namespace eng
