// Audio through the sound device: SDL2_mixer opens the device and decodes the files (MP3 and the
// other formats it reads), and our own AudioMixer mixes them, so that a music switch fades and
// stacked effects never clip. Keeps the decoded tracks and effects for the life of the backend.
// A track heard for the first time is decoded on a thread of the backend's own, so the game's
// frame never waits for it; effects are short and decoded at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

struct SDL_Thread;

namespace eng {

class SdlAudio : public Audio {
 public:
  // The device's format: sounds are decoded straight to it, so a decoded loop keeps its exact
  // length and nothing is resampled while mixing.
  static constexpr int kRate = 44100;
  // Frames a mix: about 11.6 ms, so an effect waits at most that long for the next mix. Small
  // enough for the tap, large enough for a loaded machine: with twelve busy loops beside the game
  // the mixing thread woke at most 5 ms late over 20 s, never a whole mix.
  static constexpr int kBufferFrames = 512;

  SdlAudio();
  ~SdlAudio() override;

  // False when no sound device could be opened; every call is then ignored.
  bool isOpen() const { return open; }

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void setBackgroundMusicVolume(float volume) override;
  unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan,
                          float gain) override;
  void stopEffect(unsigned int id) override;
  void preloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

  // Frames handed to the device so far, counted from its first mix: a place in its output.
  uint64_t getFramesMixed() const { return mixer.getFramesMixed(); }
  const AudioMixer& getMixer() const { return mixer; }

 private:
  static void mixInto(void* self, uint8_t* stream, int bytes);
  AudioMixer::Samples cached(const std::string& file);
  AudioMixer::Samples load(const std::string& file, const char* kind);
  AudioMixer::Samples decode(const std::string& file, const std::string& path, const char* kind);
  void decodeTracks();

  bool open = false;
  AudioMixer mixer;
  std::mutex soundsLock;  // the decoded sounds are read and added by both threads
  std::map<std::string, AudioMixer::Samples> sounds;

  // The latest music request waiting for its track; an older one is dropped when it is done.
  std::mutex requestLock;
  std::condition_variable requested;
  std::string wantedTrack;
  std::string wantedPath;
  bool wantedLoop = false;
  uint64_t request = 0;   // counts the music calls; a decoded track plays only if still wanted
  uint64_t decoding = 0;  // the last request taken up, by the decoder or at once
  bool closing = false;
  // An SDL thread: SDL frees what it keeps per thread (its error text) only for its own threads.
  SDL_Thread* decoder = nullptr;

  unsigned int nextEffectId = 1;
  bool voicesFull = false;  // a drop was logged; quiet until an effect gets a voice again
};

}  // namespace eng
