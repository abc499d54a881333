// Mixes the game's sound into 16-bit stereo frames: one music track and a fixed number of effect
// voices, all already decoded at the output rate. A track that is replaced or stopped fades out
// over a few milliseconds instead of stopping wherever its waveform is (a click), and a limiter
// with a short look-ahead turns the level down before stacked sounds would clip.
// The mixer shares the decoded sounds it plays; its calls may come from any thread, and mix()
// runs on the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class AudioMixer {
 public:
  static constexpr int kChannels = 2;
  // Decoded sound: interleaved stereo frames at the output rate.
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  AudioMixer(int sampleRate, int voices);

  // Replaces the track; the one that was sounding fades out meanwhile. A new track waits for
  // one whole mix before it sounds, and one that has not sounded yet is dropped silently: two
  // requests made one right after the other are heard as the second only.
  void playMusic(Samples track, bool loop);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  void setMusicVolume(float volume);

  // Starts the sound on a free voice at the next mix; false when every voice is busy.
  bool playEffect(unsigned int id, Samples sound, bool loop, float gain, float pan);
  // Fades that effect out; an id that is not playing is ignored.
  void stopEffect(unsigned int id);
  void setEffectsVolume(float volume);

  // Fills `frames` stereo frames. The output lags the sounds by the limiter's look-ahead.
  void mix(int16_t* out, int frames);

  uint64_t getFramesMixed() const;
  int getFadeFrames() const { return fadeFrames; }
  int getLookaheadFrames() const { return lookahead; }
  bool isMusicPlaying() const;

 private:
  struct Voice {
    Samples sound;
    size_t frame = 0;  // the next frame to play
    bool loop = false;
    float left = 1.0f;
    float right = 1.0f;
    unsigned int id = 0;
    int fadeLeft = -1;  // frames of fade still to go, or -1 while not fading
    int waitMixes = 0;  // mixes still to pass before it sounds
  };

  // Adds the voice to the scratch mix at `level`; false once it has ended or faded out.
  bool addVoice(Voice& voice, float level, int frames);
  void fadeOut(Voice& voice) const;
  // Sends the current track off (faded when it has sounded) and leaves no track; the lock held.
  void retireMusic();
  void limit(int16_t* out, int frames);

  mutable std::mutex lock;
  const int fadeFrames;
  const int lookahead;
  const float releaseStep;  // how fast the limiter's gain recovers, per frame

  Voice music;
  bool musicPaused = false;
  float musicVolume = 1.0f;
  std::vector<Voice> leaving;  // tracks fading out after a switch or a stop
  std::vector<Voice> effects;  // one per voice; a voice without a sound is free
  float effectsVolume = 1.0f;

  std::vector<float> work;  // the look-ahead frames, then this mix, interleaved
  std::vector<float> gains;
  float gain = 1.0f;  // the limiter's gain on the last frame handed out
  uint64_t framesMixed = 0;
};

}  // namespace eng
