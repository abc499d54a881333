/*
 * Drives the music and effect player against a silent audio backend that records each call, and
 * compares the recorded operations with what the player should pass on. The player is a single
 * instance shared by the tests, so the fixture brings it back to a known state and clears the
 * record before each one. The sound switch is also kept in the settings store, which starts empty
 * per test. How the player reads that switch when it is first built can only be seen in a new
 * process, so the last test runs in child processes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/NullAudio.h"
#include "foundation/BgmPlayer.h"
#include "foundation/FreshStore.h"
#include "support/HeadlessGame.h"
#include "support/TempSaveData.h"

namespace {

class BgmPlayerTest : public FreshStore {
 protected:
  // The order matters: the store is replaced first because setting the switch writes to it, then
  // the recorder goes in, and only then is the player silenced. The record is cleared last, since
  // silencing may itself leave calls in it.
  void SetUp() override {
    FreshStore::SetUp();
    record = HeadlessGame::installNullAudio();
    // The player outlives every test; start each one from silence with the switch on.
    player().setSoundOn(true);
    player().stopBgm();
    record->clearCalls();
  }

  BgmPlayer& player() { return BgmPlayer::getInstance(); }
  // Reduces the record to operation names in call order, so a test can compare a whole sequence at
  // once.
  std::vector<std::string> ops() const {
    std::vector<std::string> names;
    for (const eng::AudioCall& call : record->getCalls()) names.push_back(call.op);
    return names;
  }

  eng::NullAudio* record = nullptr;
};

using Ops = std::vector<std::string>;

TEST_F(BgmPlayerTest, PlaysMusicAndEffectsWhileTheSwitchIsOn) {
  player().playBgm("title.mp3", true);
  player().playBgm("stage.mp3", false);
  EXPECT_EQ(player().getBgmState(), BgmPlayer::BGM_PLAYING);
  auto music = record->getCalls("playBackgroundMusic");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0].file, "title.mp3");
  EXPECT_TRUE(music[0].loop);
  EXPECT_FALSE(music[1].loop);

  player().playSe("decide.mp3", true);
  player().playSe("cancel.mp3", false);
  auto effects = record->getCalls("playEffect");
  ASSERT_EQ(effects.size(), 2u);
  // Effect 0 was requested with true as its second argument, so that argument does not make it
  // loop.
  EXPECT_FALSE(effects[0].loop);  // every effect plays once
  EXPECT_EQ(effects[0].value, 1.0f);
  EXPECT_EQ(player().getLastSeId(), effects[1].id);

  // Only the last effect is stopped.
  player().stopSe();
  auto stops = record->getCalls("stopEffect");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].id, effects[1].id);
}

TEST_F(BgmPlayerTest, MusicStatesFollowTheCalls) {
  // With no music started, pause, resume and stop reach the backend not at all.
  player().pauseBgm();
  player().resumeBgm();
  player().stopBgm();
  EXPECT_EQ(ops(), Ops{});

  player().playBgm("a.mp3", true);
  // Calls that don't fit the current state are dropped: this resume while playing and the second
  // pause below. Of the seven calls from playBgm to stopBgm, five are therefore recorded.
  player().resumeBgm();
  player().pauseBgm();
  EXPECT_EQ(player().getBgmState(), BgmPlayer::BGM_PAUSED);
  player().pauseBgm();
  player().resumeBgm();
  player().pauseBgm();
  player().stopBgm();
  EXPECT_EQ(player().getBgmState(), BgmPlayer::BGM_STOPPED);
  EXPECT_EQ(ops(), (Ops{"playBackgroundMusic", "pauseBackgroundMusic", "resumeBackgroundMusic",
                        "pauseBackgroundMusic", "stopBackgroundMusic"}));
}

TEST_F(BgmPlayerTest, SwitchingOffStopsSoundAndDropsRequests) {
  player().playBgm("title.mp3", true);
  player().playSe("decide.mp3", false);
  unsigned int effect = player().getLastSeId();
  record->clearCalls();

  player().setSoundOn(false);
  // The default passed is the opposite of the expected value, so the check fails if nothing was
  // stored. The same trick is used for switching on further down.
  EXPECT_FALSE(store()->getBool("sound", true));
  EXPECT_FALSE(player().getSoundOn());
  // The running effect is stopped before the music, and the id compared below shows that it is the
  // last one played.
  ASSERT_EQ(ops(), (Ops{"stopEffect", "stopBackgroundMusic"}));
  EXPECT_EQ(record->getCalls()[0].id, effect);
  record->clearCalls();

  player().playBgm("stage.mp3", true);
  player().playSe("hit.mp3", false);
  // Switching off has already stopped the music, so this adds no second stop to the record.
  player().stopBgm();
  EXPECT_EQ(player().getBgmState(), BgmPlayer::BGM_STOPPED);
  EXPECT_EQ(ops(), Ops{});

  // Switching on again plays nothing until the next request.
  player().setSoundOn(true);
  EXPECT_TRUE(store()->getBool("sound", false));
  EXPECT_EQ(ops(), Ops{});
  player().playBgm("stage.mp3", true);
  EXPECT_EQ(ops(), Ops{"playBackgroundMusic"});
}

TEST_F(BgmPlayerTest, StopBgmStillStopsMusicStartedBeforeTheSwitchWentOff) {
  player().playBgm("title.mp3", true);
  // Paused music is not audible but is still held by the backend, so switching off has to stop it
  // as well.
  player().pauseBgm();
  record->clearCalls();
  player().setSoundOn(false);
  EXPECT_EQ(record->getCalls("stopBackgroundMusic").size(), 1u);
}

// A new process stands for the next launch: the player is built from the stored switch there.
TEST(BgmPlayerLaunch, BuiltFromTheStoredSwitch) {
  // In this style the child process runs the test binary afresh, so the player does not exist
  // there yet. A plain fork would inherit the instance that earlier tests had built.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto launch = [](bool storedSound) {
    bool ok = false;
    {
      // Left before the exit, which would skip its removal.
      TempSaveData save;
      eng::SettingsStore::getInstance()->setBool("sound", storedSound);
      // Closing the store makes the player read the switch from a newly opened one, as it would
      // after a restart.
      eng::SettingsStore::closeInstance();
      eng::NullAudio* record = HeadlessGame::installNullAudio();

      BgmPlayer& player = BgmPlayer::getInstance();
      // Nothing has been played yet, so the last effect id is still 0, and the stop is passed on
      // with that id whatever the switch says.
      player.stopSe();
      player.playBgm("title.mp3", true);
      ok = player.getSoundOn() == storedSound && record->getCalls("stopEffect").size() == 1 &&
           record->getCalls("stopEffect")[0].id == 0 &&
           record->getCalls("playBackgroundMusic").size() == (storedSound ? 1u : 0u);
    }
    // The exit code is the only result that gets out of the child process; 0 means all the
    // conditions held.
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(launch(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(launch(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
