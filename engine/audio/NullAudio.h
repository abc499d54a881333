// An audio backend that plays nothing and records every call, for headless runs and for tests
// that check which sounds a screen played.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng {

struct AudioCall {
  std::string op;  // the method name, e.g. "playEffect"
  std::string file;
  bool loop = false;
  unsigned int id = 0;  // the id returned or passed
  float value = 0.0f;   // volume, or gain for playEffect
};

class NullAudio : public Audio {
 public:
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

  const std::vector<AudioCall>& getCalls() const { return calls; }
  // The files passed to playEffect, in order.
  std::vector<std::string> getEffectsPlayed() const;
  // The calls made with the given operation name.
  std::vector<AudioCall> getCalls(const std::string& op) const;
  void clearCalls() { calls.clear(); }

 private:
  std::vector<AudioCall> calls;
  unsigned int nextEffectId = 1;
};

}  // namespace eng
