#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "support/HeadlessGame.h"

class AdvLayer;
class Message;
class StoryHost;
namespace eng {
class NullAudio;
class Scene;
}  // namespace eng

// A story test: headless director at the 640 x 1136 design frame, stored settings of its own,
// recorded audio, the built resources on the search paths behind a folder of the test's own
// scripts, and helpers to open a story layer ticked every frame, step frames and tap.
class StoryFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file that shadows a built resource of the same name.
  void writeFile(const std::string& name, const std::string& text);
  // Opens a story layer on the running scene, ticked every frame from the next one on.
  AdvLayer* open(const std::string& scriptName);
  void stepFrames(int count);
  void stepSeconds(float seconds);
  // A touch that begins and ends at once (design coordinates).
  void tap(eng::Vec2 location = eng::Vec2(320, 600));
  void backKey();

  Message* window() const;
  // Where to tap the skip button of the framed window (world coordinates).
  eng::Vec2 skipButtonCentre() const;
  // The text of every line label of the framed or page window, in order.
  std::vector<std::string> shownLines() const;
  bool ended() const;

  static constexpr float FRAME = 1.0f / 60;

  AdvLayer* layer = nullptr;
  StoryHost* host = nullptr;
  eng::NullAudio* audio = nullptr;
  eng::LogCapture log;
  std::filesystem::path root;

 private:
  HeadlessGame game;
};
