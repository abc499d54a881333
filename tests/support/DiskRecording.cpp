/*
 * Records the mixed sound through SDL's disk driver and measures it afterwards. The constructor
 * sets the driver's environment variables before it opens the backend, because SDL reads them on
 * opening. The wait methods poll the mixer's progress, and finish() lets go of the backend before
 * it reads the file.
 */
#include "support/DiskRecording.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"

namespace hvtest {

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name(name) {
  // The old value is copied first, since setenv may invalidate what getenv returned. If there was
  // none, `saved` stays empty and the destructor unsets the variable.
  if (const char* old = std::getenv(name)) saved = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (saved) {
    setenv(name, saved->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

DiskRecording::DiskRecording(int msPerMix)
    : dir("hvsound"),
      target(dir.file("mix.raw")),
      driver("SDL_AUDIODRIVER", "disk"),
      output("SDL_DISKAUDIOFILE", target),
      pace("SDL_DISKAUDIODELAY", std::to_string(msPerMix)) {
  own = std::make_unique<eng::SdlAudio>();
  if (own->isOpen()) {
    device = own.get();
  } else {
    own.reset();
  }
}

DiskRecording::~DiskRecording() {
  finish();
}

void DiskRecording::installAsGameAudio() {
  if (!own) return;
  // Ownership moves but the object stays where it is, so `device` still points at it.
  eng::Audio::setInstance(std::move(own));
  installed = true;
}

uint64_t DiskRecording::framesMixed() const {
  return device ? device->getFramesMixed() : 0;
}

bool DiskRecording::waitUntil(uint64_t frames) const {
  if (!device) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (device->getFramesMixed() < frames) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

bool DiskRecording::waitForMusic() const {
  if (!device) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!device->getMixer().isMusicPlaying()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

std::vector<int16_t> DiskRecording::finish() {
  // After a first call `device` is null, so a second one, such as the destructor's, returns an
  // empty recording.
  if (!device) return {};
  if (installed) {
    // When the game holds the backend, this swap releases it; otherwise own.reset() below does.
    eng::Audio::setInstance(std::make_unique<eng::NullAudio>());
    installed = false;
  }
  own.reset();
  device = nullptr;
  std::ifstream in(target, std::ios::binary);
  std::vector<int16_t> left;
  // Holds one sample per channel. Keeping the first makes index k of the result frame k; an
  // incomplete last frame fails the read and is dropped.
  int16_t frame[eng::AudioMixer::kChannels];
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
  return left;
}

// Returns an index into the whole recording, not relative to `from`, or -1 if nothing is louder
// than kQuiet. A sample of 64 still counts as quiet, 65 does not.
long firstAudible(const std::vector<int16_t>& s, long from) {
  for (long i = std::max(0L, from); i < static_cast<long>(s.size()); ++i) {
    if (std::abs(s[static_cast<size_t>(i)]) > DiskRecording::kQuiet) return i;
  }
  return -1;
}

long lastAudible(const std::vector<int16_t>& s) {
  for (long i = static_cast<long>(s.size()) - 1; i >= 0; --i) {
    if (std::abs(s[static_cast<size_t>(i)]) > DiskRecording::kQuiet) return i;
  }
  return -1;
}

// Largest jump between neighbours that both lie in [from, to), clipped to the recording. Samples
// 0, 100, -50 give 150; fewer than two samples give 0.
int largestStep(const std::vector<int16_t>& s, long from, long to) {
  int largest = 0;
  from = std::max(0L, from);
  to = std::min(to, static_cast<long>(s.size()));
  for (long i = from; i + 1 < to; ++i) {
    largest =
        std::max(largest, std::abs(s[static_cast<size_t>(i + 1)] - s[static_cast<size_t>(i)]));
  }
  return largest;
}

}  // namespace hvtest
