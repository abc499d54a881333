/*
 * Turns play, pause and stop requests into calls on the engine's audio object, guarded by the
 * sound switch, which is read from the settings store at construction and written back on change,
 * and by the music state. That state follows the requests made here, not what can be heard: a
 * track that runs out does not change it.
 */
#include "foundation/BgmPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {
constexpr const char* kTag = "BgmPlayer";
eng::Audio* audio() {
  return eng::Audio::getInstance();
}
}  // namespace

BgmPlayer& BgmPlayer::getInstance() {
  static BgmPlayer player;
  return player;
}

BgmPlayer::BgmPlayer() {
  eng::logf(kTag, "BgmPlayer::BgmPlayer");
  soundOn = eng::SettingsStore::getInstance()->getBool("sound", true);
}

BgmPlayer::~BgmPlayer() {
  eng::logf(kTag, "BgmPlayer::BgmPlayer");
}

void BgmPlayer::playBgm(std::string file, bool loop) {
  if (!soundOn) return;
  bgmState = BGM_PLAYING;
  audio()->playBackgroundMusic(file, loop);
}

void BgmPlayer::stopBgm() {
  if (bgmState != BGM_PLAYING && bgmState != BGM_PAUSED) return;
  audio()->stopBackgroundMusic();
  bgmState = BGM_STOPPED;
}

void BgmPlayer::pauseBgm() {
  if (bgmState != BGM_PLAYING) return;
  audio()->pauseBackgroundMusic();
  bgmState = BGM_PAUSED;
}

void BgmPlayer::resumeBgm() {
  // After a stop there is nothing to resume, so a stopped track stays silent.
  if (bgmState != BGM_PAUSED) return;
  audio()->resumeBackgroundMusic();
  bgmState = BGM_PLAYING;
}

void BgmPlayer::playSe(std::string file, bool loop) {
  if (!soundOn) return;
  lastSeId = audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void BgmPlayer::stopSe() {
  audio()->stopEffect(lastSeId);
}

// Switching off stops the music and the latest effect, while switching on starts nothing: the
// caller has to ask for the music again.
void BgmPlayer::setSoundOn(bool on) {
  soundOn = on;
  eng::SettingsStore::getInstance()->setBool("sound", on);
  if (!on) {
    stopSe();
    stopBgm();
  }
}

bool BgmPlayer::getSoundOn() const {
  return soundOn;
}

void BgmPlayer::setBgmVolume(float volume) {
  audio()->setBackgroundMusicVolume(volume);
  audio()->setEffectsVolume(volume);
}

int BgmPlayer::getCurrentTime() const {
  return 0;
}

void BgmPlayer::setFinishCallback(const std::function<void(int, const std::string&)>&) {}

void BgmPlayer::preload(std::string file) {
  audio()->preloadEffect(file);
}

void BgmPlayer::release(std::string file) {
  audio()->preloadEffect(file);
}

int BgmPlayer::getBgmState() const {
  return bgmState;
}

unsigned int BgmPlayer::getLastSeId() const {
  return lastSeId;
}
