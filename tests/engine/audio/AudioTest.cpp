/*
 * Exercises the Audio interface through two backends: NullAudio, which notes calls for a test to
 * read back, and SdlAudio, which opens a device and plays files. The device test makes its own
 * input, a WAV tone turned into MP3 by the lame tool, and points the shared FileUtils at the
 * temporary folder so that sounds are found by bare name. It is skipped where the tool or a device
 * is lacking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "support/TempDir.h"
#include "engine/audio/Audio.h"
#include "engine/files/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlAudio.h"

namespace {

TEST(NullAudio, RecordsEveryCallInOrder) {
  eng::NullAudio recorder;
  eng::Audio& audio = recorder;  // as the game sees it
  audio.playBackgroundMusic("title.mp3", true);
  unsigned int first = audio.playEffect("decide.mp3");
  unsigned int second = audio.playEffect("cancel.mp3", false, 1.0f, 0.0f, 0.5f);
  audio.stopEffect(first);
  audio.preloadEffect("hit.mp3");
  audio.setEffectsVolume(0.25f);
  audio.setBackgroundMusicVolume(0.75f);
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  audio.stopBackgroundMusic();

  // SdlAudio returns 0 for an effect that could not start, so a recorded effect needs a non-zero
  // id, and its own one for stopEffect to name.
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(recorder.getEffectsPlayed(), (std::vector<std::string>{"decide.mp3", "cancel.mp3"}));
  std::vector<std::string> ops;
  for (const eng::AudioCall& call : recorder.getCalls()) ops.push_back(call.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"playBackgroundMusic", "playEffect", "playEffect",
                                           "stopEffect", "preloadEffect", "setEffectsVolume",
                                           "setBackgroundMusicVolume", "pauseBackgroundMusic",
                                           "resumeBackgroundMusic", "stopBackgroundMusic"}));
  EXPECT_TRUE(recorder.getCalls()[0].loop);
  // Given a name, getCalls keeps just the calls of that kind, so index 1 is the second playEffect,
  // the one whose last argument was 0.5.
  EXPECT_EQ(recorder.getCalls("stopEffect")[0].id, first);
  EXPECT_FLOAT_EQ(recorder.getCalls("playEffect")[1].value, 0.5f);
  recorder.clearCalls();
  EXPECT_TRUE(recorder.getCalls().empty());
}

TEST(Audio, HeadlessInstallsNullBackend) {
  eng::Audio::installForLaunch(true);
  auto* null = dynamic_cast<eng::NullAudio*>(eng::Audio::getInstance());
  ASSERT_NE(null, nullptr);
  eng::Audio::getInstance()->playEffect("decide.mp3");
  EXPECT_EQ(null->getEffectsPlayed().size(), 1u);
  // Clearing the instance must not leave callers with null: the next getInstance still has to give
  // a backend.
  eng::Audio::setInstance(nullptr);
  EXPECT_NE(eng::Audio::getInstance(), nullptr);
}

// Writes one second of a sine tone as a WAV file.
void writeTone(const std::string& path) {
  const int rate = 22050;
  std::vector<int16_t> samples(rate);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
  }
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  // One second is 22050 samples of 2 bytes, so 44100 bytes of data.
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte start: 36 more header bytes plus 44100 of data give
  // 44136.
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second, 2
  // bytes per frame, 16 bits per sample.
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(SdlAudio, PlaysMp3OnTheDeviceAndSurvivesMissingFiles) {
  hvtest::TempDir dir;
  writeTone(dir.file("tone.wav"));
  // This only builds the command; the sound folder is created before it runs. The quotes keep each
  // path one word for the shell.
  std::string command =
      "lame --quiet '" + dir.file("tone.wav") + "' '" + dir.file("sound/tone.mp3") + "'";
  std::filesystem::create_directories(dir.file("sound"));
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "lame is not available";

  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string savedRoot = files->getResourceRoot();
  std::vector<std::string> savedPaths = files->getSearchPaths();
  files->setResourceRoot(dir.path());
  // With this search path "tone.mp3" is found as sound/tone.mp3 under the root.
  files->setSearchPaths({"sound"});
  {
    // The inner block destroys the backend before the root and search paths are set again below.
    eng::SdlAudio audio;
    if (!audio.isOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    unsigned int id = audio.playEffect("tone.mp3", false, 1.0f, -0.5f, 0.8f);
    EXPECT_NE(id, 0u);
    audio.stopEffect(id);
    audio.stopEffect(12345);
    // These calls have no result to compare; the test asks only that this order of them runs
    // through.
    audio.playBackgroundMusic("tone.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.5f);
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("tone.mp3", false);

    eng::LogCapture log;
    EXPECT_EQ(audio.playEffect("missing.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.playBackgroundMusic("missing.mp3", true);
    // Unlike the missing file, this one is found but cannot be decoded. Both must end the same
    // way: id 0 and a log line with the name.
    dir.write("sound/broken.mp3", "not audio");
    EXPECT_EQ(audio.playEffect("broken.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.playBackgroundMusic("broken.mp3", false);
    EXPECT_TRUE(log.contains("missing.mp3"));
    EXPECT_TRUE(log.contains("broken.mp3"));

    // More effects at once than there are channels: the drops are logged once.
    log.clear();
    // The tone lasts a second and the loop far less, so the effects pile up until no channel is
    // left.
    for (int i = 0; i < 40; ++i) audio.playEffect("tone.mp3", false, 1.0f, 0.0f, 1.0f);
    int dropLines = 0;
    for (const std::string& line : log.messages()) {
      dropLines += line.find("no free channel") != std::string::npos;
    }
    EXPECT_EQ(dropLines, 1);
  }
  files->setResourceRoot(savedRoot);
  files->setSearchPaths(savedPaths);
}

}  // namespace
