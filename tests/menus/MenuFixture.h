#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessGame.h"

namespace eng {
class FakeHttpTransport;
class NullAudio;
class Sprite;
}  // namespace eng

class MenuScene;

// A menus test: a headless director at the 640 x 1136 design frame, stored settings of its
// own, the built resources on the search paths, sound through the recording null backend and
// the ranking client's requests through a fake transport answered by the test. Helpers open
// the real scenes, step frames and touch the screen the way a player would.
class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a scene (replacing the running one, which takes a frame) and returns it.
  void runScene(eng::Scene* scene);
  // A new menu scene on its title page, running.
  MenuScene* openMenu();
  MenuScene* menu() const;

  void stepFrames(int count);
  void stepSeconds(float seconds);

  using Phase = eng::InputDispatcher::Phase;
  void touch(Phase phase, int id, eng::Vec2 location);
  // Down and up at a point, then one frame, so that a button's callback has run.
  void tapAt(eng::Vec2 location);
  void tap(eng::Node* node);
  void backKey();

  // The world position of a node's centre.
  static eng::Vec2 worldCentre(eng::Node* node);
  // The file name of the picture a sprite shows ("" for none).
  static std::string pictureOf(const eng::Sprite* sprite);

  // The first node of type T under root (root included), depth first in child order.
  template <class T>
  static T* find(eng::Node* root) {
    if (root == nullptr) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (eng::Node* child : root->getChildren()) {
      if (T* hit = find<T>(child)) return hit;
    }
    return nullptr;
  }
  // The layer of type T directly under the running scene, or null.
  template <class T>
  static T* runningLayer() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
      if (auto* hit = dynamic_cast<T*>(child)) return hit;
    }
    return nullptr;
  }

  // Answers the oldest waiting request and delivers it at the next frame.
  void answer(bool success, long status, const std::string& body);
  std::vector<std::string> effectsPlayed() const;
  // The files given to playBackgroundMusic, in order.
  std::vector<std::string> musicPlayed() const;
  void clearSounds();

  eng::NullAudio* audio = nullptr;
  eng::FakeHttpTransport* transport = nullptr;
  std::filesystem::path root;

 private:
  HeadlessGame game;
};
