// Audio through the sound device with SDL2_mixer (MP3 and the other formats it decodes).
// Keeps the loaded music tracks and effect samples for the life of the backend.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

class SdlAudio : public Audio {
 public:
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

 private:
  Mix_Music* loadMusic(const std::string& file);
  Mix_Chunk* loadChunk(const std::string& file);

  bool open = false;
  std::map<std::string, Mix_Music*> music;
  std::map<std::string, Mix_Chunk*> chunks;
  std::vector<unsigned int> channelEffect;  // the effect id last started on each channel
  unsigned int nextEffectId = 1;
  bool channelsFull = false;  // a drop was logged; quiet until an effect gets a channel again
  float effectsVolume = 1.0f;
};

}  // namespace eng
