#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/ViewPoint.h"
#include "stage/StageScene.h"
#include "support/HeadlessGame.h"

namespace eng {
class FakeHttpTransport;
}  // namespace eng
class MenuScene;

// A stage test: headless director at the 640 x 1136 design frame, stored settings of its own,
// the built resources on the search paths behind a folder of the test's own files (maps,
// layouts), and helpers to open the real stage scene, step frames and touch the screen.
class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a resource file that shadows the built one of the same name.
  void writeResource(const std::string& name, const std::string& text);
  // Writes a picture of the given pixel size.
  void writePicture(const std::string& name, int width, int height);
  // Map picture height and scale as the stage set-up would store them (640 x 896 window).
  void setMapMetrics(float pictureHeight, float scale);

  // Opens a new stage from the stored choices and returns it (after no frame has run).
  StageScene* openStage();
  // A plain scene to put layers in, running.
  eng::Scene* runEmptyScene();
  // The menu scene running now (the stage left for it), or null.
  static MenuScene* runningMenu();
  // The ranking client's requests go to a fake transport, returned (owned by the engine).
  eng::FakeHttpTransport* useFakeServer();
  void stepFrames(int count);
  void stepSeconds(float seconds);

  using Phase = eng::InputDispatcher::Phase;
  void touch(Phase phase, int id, eng::Vec2 location);
  void tap(int id, eng::Vec2 location);
  void backKey();
  // The world position of a node's centre.
  static eng::Vec2 worldCentre(eng::Node* node);

  StageScene* stage = nullptr;
  std::filesystem::path root;

 private:
  HeadlessGame game;
};
