// The game's sound as a player hears it: a device backend on SDL's disk audio driver, which
// writes every mixed frame to a file. Frame k of the file is frame k of the mixer's count
// (SdlAudio::getFramesMixed), so a test can tell where in what was heard a call fell. Owns the
// backend, or lends it to the game as its audio, and takes it back when the recording ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SdlAudio.h"
#include "support/TempDir.h"

namespace hvtest {

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name;
  std::optional<std::string> saved;
};

class DiskRecording {
 public:
  // Below this a sample is silence to the ear.
  static constexpr int kQuiet = 64;

  // `msPerMix`: how long the driver waits after each mix of SdlAudio::kBufferFrames frames; 0
  // mixes as fast as it can, about 11.6 plays in real time. Tests that compare a call with the
  // mixer's count want a pace slow enough that no mix falls between two adjacent calls.
  explicit DiskRecording(int msPerMix = 0);
  ~DiskRecording();

  // Null when not even the disk driver opens.
  eng::SdlAudio* audio() const { return device; }
  // Hands the backend to the game (eng::Audio); the recording still ends it.
  void installAsGameAudio();

  uint64_t framesMixed() const;
  // Waits until `frames` frames have been mixed in all (false after a generous deadline).
  bool waitUntil(uint64_t frames) const;
  // Waits until a track requested is decoded and handed to the mixer; false after the deadline.
  bool waitForMusic() const;

  // Ends the recording (the device closes, so the file holds every mixed frame) and returns its
  // first channel.
  std::vector<int16_t> finish();

 private:
  TempDir dir;
  std::string target;
  ScopedEnv driver;
  ScopedEnv output;
  ScopedEnv pace;
  std::unique_ptr<eng::SdlAudio> own;
  eng::SdlAudio* device = nullptr;
  bool installed = false;
};

// Helpers over a recorded channel.
long firstAudible(const std::vector<int16_t>& s, long from);
long lastAudible(const std::vector<int16_t>& s);
int largestStep(const std::vector<int16_t>& s, long from, long to);

}  // namespace hvtest
