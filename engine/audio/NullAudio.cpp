/*
 * Each overridden call appends one AudioCall to a single list, in call order, and the two queries
 * filter that list by operation name into copies. Arguments are stored as passed, with no range
 * check on volumes or gains.
 */
#include "engine/audio/NullAudio.h"

namespace eng {

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
  calls.push_back({"playBackgroundMusic", file, loop, 0, 0.0f});
}

void NullAudio::stopBackgroundMusic() {
  calls.push_back({"stopBackgroundMusic", "", false, 0, 0});
}

void NullAudio::pauseBackgroundMusic() {
  calls.push_back({"pauseBackgroundMusic", "", false, 0, 0});
}

void NullAudio::resumeBackgroundMusic() {
  calls.push_back({"resumeBackgroundMusic", "", false, 0, 0});
}

void NullAudio::setBackgroundMusicVolume(float volume) {
  calls.push_back({"setBackgroundMusicVolume", "", false, 0, volume});
}

// Pitch and pan are not recorded. Ids count up from 1, so the first two effects get 1 and 2, and a
// later stopEffect(2) can be matched to the second.
unsigned int NullAudio::playEffect(const std::string& file, bool loop, float, float, float gain) {
  unsigned int id = nextEffectId++;
  calls.push_back({"playEffect", file, loop, id, gain});
  return id;
}

void NullAudio::stopEffect(unsigned int id) {
  calls.push_back({"stopEffect", "", false, id, 0});
}

void NullAudio::preloadEffect(const std::string& file) {
  calls.push_back({"preloadEffect", file, false, 0, 0});
}

void NullAudio::setEffectsVolume(float volume) {
  calls.push_back({"setEffectsVolume", "", false, 0, volume});
}

// A file played twice is listed twice; preloads are left out.
std::vector<std::string> NullAudio::getEffectsPlayed() const {
  std::vector<std::string> files;
  for (const AudioCall& call : calls) {
    if (call.op == "playEffect") files.push_back(call.file);
  }
  return files;
}

// The name must match exactly, including case; an unknown one gives an empty list.
std::vector<AudioCall> NullAudio::getCalls(const std::string& op) const {
  std::vector<AudioCall> matching;
  for (const AudioCall& call : calls) {
    if (call.op == op) matching.push_back(call);
  }
  return matching;
}

}  // namespace eng
