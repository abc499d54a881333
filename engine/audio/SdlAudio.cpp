#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kTag = "Audio";
constexpr int kVoices = 32;

}  // namespace

SdlAudio::SdlAudio() : mixer(kRate, kVoices) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logf(kTag, "no audio device: %s", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  // Hooked before the device starts, so that the mixer's count of frames starts with the
  // device's first mix.
  Mix_HookMusic(&SdlAudio::mixInto, this);
  // No change of rate, format or channels allowed: SDL converts for the hardware if it must,
  // and every sound is decoded to exactly this format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, AudioMixer::kChannels, kBufferFrames, nullptr, 0) !=
      0) {
    logf(kTag, "cannot open the audio device: %s", Mix_GetError());
    Mix_HookMusic(nullptr, nullptr);
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The mixer's own channels stay unused: every effect is one of our voices.
  Mix_AllocateChannels(0);
  open = true;
  decoder = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudio*>(self)->decodeTracks();
        return 0;
      },
      "hv-tracks", this);
  if (!decoder) logf(kTag, "no thread to decode music on: %s", SDL_GetError());
}

SdlAudio::~SdlAudio() {
  if (!open) return;
  {
    std::lock_guard<std::mutex> hold(requestLock);
    closing = true;
  }
  requested.notify_all();
  if (decoder) SDL_WaitThread(decoder, nullptr);
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::mixInto(void* self, uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(AudioMixer::kChannels * sizeof(int16_t));
  static_cast<SdlAudio*>(self)->mixer.mix(reinterpret_cast<int16_t*>(stream), frames);
}

AudioMixer::Samples SdlAudio::cached(const std::string& file) {
  std::lock_guard<std::mutex> hold(soundsLock);
  auto found = sounds.find(file);
  return found != sounds.end() ? found->second : nullptr;
}

AudioMixer::Samples SdlAudio::load(const std::string& file, const char* kind) {
  if (AudioMixer::Samples known = cached(file)) return known;
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    logf(kTag, "%s not found: %s", kind, file.c_str());
    return nullptr;
  }
  return decode(file, path, kind);
}

AudioMixer::Samples SdlAudio::decode(const std::string& file, const std::string& path,
                                     const char* kind) {
  // The stream is closed here: the mixer leaks a stream it was asked to close when the data is
  // not audio.
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
  if (stream) SDL_RWclose(stream);
  if (!chunk) {
    logf(kTag, "cannot load %s %s: %s", kind, file.c_str(), Mix_GetError());
    return nullptr;
  }
  auto samples = std::make_shared<std::vector<int16_t>>(chunk->alen / sizeof(int16_t));
  std::memcpy(samples->data(), chunk->abuf, samples->size() * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  std::lock_guard<std::mutex> hold(soundsLock);
  return sounds.emplace(file, samples).first->second;
}

void SdlAudio::decodeTracks() {
  std::unique_lock<std::mutex> hold(requestLock);
  for (;;) {
    requested.wait(hold, [this] { return closing || decoding != request; });
    if (closing) return;
    const uint64_t mine = request;
    decoding = mine;
    const std::string file = wantedTrack;
    const std::string path = wantedPath;
    const bool loop = wantedLoop;
    hold.unlock();
    AudioMixer::Samples track = cached(file);
    if (!track) track = decode(file, path, "music");
    hold.lock();
    if (track && mine == request) mixer.playMusic(track, loop);
  }
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!open) return;
  AudioMixer::Samples track = cached(file);
  // Looked up here: the search paths belong to the game's thread.
  const std::string path = track ? "" : FileUtils::getInstance()->fullPathForFilename(file);
  if (!track && path.empty()) {
    logf(kTag, "music not found: %s", file.c_str());
    return;  // the track that plays goes on
  }
  if (!track && !decoder) track = decode(file, path, "music");  // the frame waits for it then
  std::lock_guard<std::mutex> hold(requestLock);
  ++request;
  if (track) {
    decoding = request;
    mixer.playMusic(track, loop);
    return;
  }
  // The request replaces the track now, not once the new one is decoded: the old one starts its
  // fade, or is dropped if it has not sounded yet.
  mixer.stopMusic();
  wantedTrack = file;
  wantedPath = path;
  wantedLoop = loop;
  requested.notify_all();
}

void SdlAudio::stopBackgroundMusic() {
  if (!open) return;
  std::lock_guard<std::mutex> hold(requestLock);
  ++request;
  decoding = request;  // a track still being decoded is not wanted any more
  mixer.stopMusic();
}

void SdlAudio::pauseBackgroundMusic() {
  if (open) mixer.pauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
  if (open) mixer.resumeMusic();
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
  if (open) mixer.setMusicVolume(volume);
}

unsigned int SdlAudio::playEffect(const std::string& file, bool loop, float, float pan,
                                  float gain) {
  if (!open) return 0;
  AudioMixer::Samples sound = load(file, "sound effect");
  if (!sound) return 0;
  const unsigned int id = nextEffectId;
  if (!mixer.playEffect(id, sound, loop, gain, pan)) {
    // A storm of hits keeps every voice busy for a while: one line, not one per hit.
    if (!voicesFull) logf(kTag, "no free channel for %s", file.c_str());
    voicesFull = true;
    return 0;
  }
  voicesFull = false;
  nextEffectId = nextEffectId + 1 == 0 ? 1 : nextEffectId + 1;
  return id;
}

void SdlAudio::stopEffect(unsigned int id) {
  if (open) mixer.stopEffect(id);
}

void SdlAudio::preloadEffect(const std::string& file) {
  if (open) load(file, "sound effect");
}

void SdlAudio::setEffectsVolume(float volume) {
  mixer.setEffectsVolume(volume);
}

}  // namespace eng
