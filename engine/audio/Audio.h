// The audio backend of the game: one background-music track and one-shot sound effects.
// SdlAudio plays through the sound device, NullAudio plays nothing and records calls. One backend
// is installed at a time and owned here; getInstance() never returns null.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Audio {
 public:
  static Audio* getInstance();
  static void setInstance(std::unique_ptr<Audio> backend);
  // The device backend, or the null one when headless (or, with a log line, when no device opens).
  static void installForLaunch(bool headless);
  // Puts the null backend in place of the sound device, if that is what is installed, so the
  // device closes (before SDL shuts down at the end of a run).
  static void closeDevice();

  virtual ~Audio() = default;

  // Replaces whatever track was playing.
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  // Stops the track but keeps its data for the next play.
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  // Returns the effect's id (never 0), or 0 when nothing could be played.
  virtual unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                  float pan = 0.0f, float gain = 1.0f) = 0;
  // Stops that effect only; an id that has finished or never existed is ignored.
  virtual void stopEffect(unsigned int id) = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
