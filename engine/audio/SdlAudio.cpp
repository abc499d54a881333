#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kTag = "Audio";
constexpr int kChannels = 32;

int toMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logf(kTag, "no audio device: %s", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    logf(kTag, "cannot open the audio device: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  channelEffect.assign(kChannels, 0);
  open = true;
}

SdlAudio::~SdlAudio() {
  if (!open) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [file, track] : music) Mix_FreeMusic(track);
  for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::loadMusic(const std::string& file) {
  auto found = music.find(file);
  if (found != music.end()) return found->second;
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    logf(kTag, "music not found: %s", file.c_str());
    return nullptr;
  }
  Mix_Music* track = Mix_LoadMUS(path.c_str());
  if (!track) {
    logf(kTag, "cannot load music %s: %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  music[file] = track;
  return track;
}

Mix_Chunk* SdlAudio::loadChunk(const std::string& file) {
  auto found = chunks.find(file);
  if (found != chunks.end()) return found->second;
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    logf(kTag, "sound effect not found: %s", file.c_str());
    return nullptr;
  }
  // The stream is closed here: the mixer leaks a stream it was asked to close when the data is
  // not audio.
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream) SDL_RWclose(stream);
  if (!chunk) {
    logf(kTag, "cannot load sound effect %s: %s", file.c_str(), Mix_GetError());
    return nullptr;
  }
  chunks[file] = chunk;
  return chunk;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!open) return;
  Mix_Music* track = loadMusic(file);
  if (!track) return;
  if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
    logf(kTag, "cannot play music %s: %s", file.c_str(), Mix_GetError());
  }
}

void SdlAudio::stopBackgroundMusic() {
  if (open) Mix_HaltMusic();
}

void SdlAudio::pauseBackgroundMusic() {
  if (open) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
  if (open) Mix_ResumeMusic();
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
  if (open) Mix_VolumeMusic(toMixVolume(volume));
}

unsigned int SdlAudio::playEffect(const std::string& file, bool loop, float, float pan,
                                  float gain) {
  if (!open) return 0;
  Mix_Chunk* chunk = loadChunk(file);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    // A storm of hits keeps every channel busy for a while: one line, not one per hit.
    if (!channelsFull) logf(kTag, "no free channel for %s", file.c_str());
    channelsFull = true;
    return 0;
  }
  channelsFull = false;
  Mix_Volume(channel, toMixVolume(effectsVolume * gain));
  float p = std::clamp(pan, -1.0f, 1.0f);
  Mix_SetPanning(channel, static_cast<Uint8>(p > 0 ? 255 * (1 - p) : 255),
                 static_cast<Uint8>(p < 0 ? 255 * (1 + p) : 255));
  unsigned int id = nextEffectId++;
  if (nextEffectId == 0) nextEffectId = 1;
  channelEffect[static_cast<size_t>(channel)] = id;
  return id;
}

void SdlAudio::stopEffect(unsigned int id) {
  if (!open || id == 0) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    // Only while the channel still plays that effect: it may have been reused since.
    if (channelEffect[static_cast<size_t>(channel)] == id && Mix_Playing(channel)) {
      Mix_HaltChannel(channel);
    }
  }
}

void SdlAudio::preloadEffect(const std::string& file) {
  if (open) loadChunk(file);
}

void SdlAudio::setEffectsVolume(float volume) {
  effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  if (open) Mix_Volume(-1, toMixVolume(effectsVolume));
}

}  // namespace eng
