#pragma once

#include <functional>
#include <string>

// The one way the game makes sound: one background-music track, one-shot sound effects and
// the player's sound switch (stored under "sound"). While the switch is off, requests to play
// are dropped. A function-local static object, built on first use.
class BgmPlayer {
 public:
  enum BGM_STATE { BGM_STOPPED = 0, BGM_PLAYING = 1, BGM_PAUSED = 2 };

  static BgmPlayer& getInstance();

  void playBgm(std::string file, bool loop);
  void stopBgm();
  void pauseBgm();
  void resumeBgm();
  // Every effect plays once; the loop flag is accepted and ignored.
  void playSe(std::string file, bool loop);
  // Stops only the effect played last.
  void stopSe();

  void setSoundOn(bool on);
  bool getSoundOn() const;
  void setBgmVolume(float volume);
  int getCurrentTime() const;
  void setFinishCallback(const std::function<void(int, const std::string&)>& callback);
  void preload(std::string file);
  void release(std::string file);

  int getBgmState() const;
  unsigned int getLastSeId() const;

  BgmPlayer(const BgmPlayer&) = delete;
  BgmPlayer& operator=(const BgmPlayer&) = delete;

 private:
  BgmPlayer();
  ~BgmPlayer();

  bool soundOn = true;
  int bgmState = BGM_STOPPED;
  unsigned int lastSeId = 0;
};
