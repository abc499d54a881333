#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/HttpRequest.h"
#include "support/HeadlessGame.h"

namespace eng {
class EditBox;
class FakeHttpTransport;
class NullAudio;
class Node;
class Scene;
}  // namespace eng

class MenuScene;
class RankingLayer;

// A ranking screen test: headless director at the 640 x 1136 design frame with the built
// resources on the search paths, stored settings of its own, and the ranking client talking to a
// fake transport whose requests wait until the test answers them. Touches go through the input
// dispatcher as a player's would.
class RankingUiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A plain scene to put dialogs in, running.
  eng::Scene* runEmptyScene();
  // A new menu scene, running a frame with its title page in front; sets `menu` and `page` (its
  // ranking page, built but not yet shown).
  void buildMenu();
  // What the title page's ranking card does: the switch to the ranking page, then its music.
  void arrive();
  void stepFrames(int count);
  void stepSeconds(float seconds);

  using Phase = eng::InputDispatcher::Phase;
  void touch(Phase phase, eng::Vec2 location, int id = 1);
  void tap(eng::Vec2 location, int id = 1);
  // Taps the node's centre and lets its button callback run.
  void tapNode(eng::Node* node);
  void backKey();
  // Taps the field, types the text (as the keyboard would deliver it) and taps away from it, so
  // the field reports its return.
  void typeInto(eng::EditBox* box, const std::string& text);
  static eng::Vec2 worldCentre(eng::Node* node);

  // Requests sent so far to that endpoint file ("rename.php", ...).
  std::vector<eng::HttpRequest> sentTo(const std::string& file) const;
  // Answers the oldest waiting request with status 200 and the body, and delivers it.
  void answerOldest(const std::string& body);
  size_t waitingRequests() const;

  // Names of the effects played / the music started since the test began.
  std::vector<std::string> effectsPlayed() const;
  std::vector<std::string> musicPlayed() const;

  eng::FakeHttpTransport* transport = nullptr;
  eng::NullAudio* audio = nullptr;
  MenuScene* menu = nullptr;
  RankingLayer* page = nullptr;
  std::filesystem::path root;

 private:
  HeadlessGame game;
};
