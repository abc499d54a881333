/*
 * Gives each menus test a fresh headless game and turns its calls into scene changes, frames,
 * touches and server answers. SetUp builds the game and resets the shared singletons, and TearDown
 * undoes this in an order that removes the scene first. Taps and presses go through the input
 * dispatcher, while sounds are read back from the recording backend.
 */
#include "menus/MenuFixture.h"

#include "engine/audio/NullAudio.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "menus/MenuScene.h"
#include "support/FakeHttpTransport.h"
#include "support/ScreenProbe.h"

void MenuFixture::SetUp() {
  game.useTempFolder("menus", false);
  root = game.getRoot();
  audio = game.installNullAudio();
  game.useFakeServer();
  transport = game.getTransport();
  // A fixed seed makes random draws repeat from run to run; TearDown seeds from the system again
  // so that it does not carry over.
  eng::Random::getInstance()->seed(20261226);
  HeadlessGame::startDirector();
  eng::InputDispatcher::getInstance()->reset();

  // The singletons outlive a single test, so values left by an earlier one are put back here.
  GameData* data = GameData::getInstance();
  data->setStarting(false);
  data->setSelectStage({});
  data->setRankingStage({});
  PlayData::destructInstance();
  BgmPlayer::getInstance().setSoundOn(true);
  // Kept last, so that sound calls made during the setup do not show up in a test's lists.
  audio->clearCalls();
}

void MenuFixture::TearDown() {
  // The scene goes before the play data and the game, which its nodes may still use while being
  // destroyed.
  HeadlessGame::clearScene();
  eng::InputDispatcher::getInstance()->reset();
  eng::Random::getInstance()->seedFromSystem();
  PlayData::destructInstance();
  game.close();
  // Borrowed from the game, so it is dropped here and not deleted.
  transport = nullptr;
}

void MenuFixture::runScene(eng::Scene* scene) {
  HeadlessGame::runScene(scene);
}

MenuScene* MenuFixture::openMenu() {
  runScene(MenuScene::createScene());
  return menu();
}

// Null when the running scene has no menu layer directly under it, for instance after a change to
// another scene.
MenuScene* MenuFixture::menu() const {
  return runningLayer<MenuScene>();
}

void MenuFixture::stepFrames(int count) {
  HeadlessGame::stepFrames(count);
}

void MenuFixture::stepSeconds(float seconds) {
  HeadlessGame::stepSeconds(seconds);
}

void MenuFixture::touch(Phase phase, int id, eng::Vec2 location) {
  eng::InputDispatcher::getInstance()->dispatchTouches(phase, {{id, location}});
}

void MenuFixture::tapAt(eng::Vec2 location) {
  // Both phases arrive within one frame; a test that needs a frame between them calls touch()
  // itself.
  touch(Phase::Began, 1, location);
  touch(Phase::Ended, 1, location);
  stepFrames(1);
}

void MenuFixture::tap(eng::Node* node) {
  ASSERT_NE(node, nullptr);
  tapAt(worldCentre(node));
}

void MenuFixture::backKey() {
  HeadlessGame::pressBack();
}

eng::Vec2 MenuFixture::worldCentre(eng::Node* node) {
  // Cards and the carousel are centred on their own origin.
  if (dynamic_cast<FlipButton*>(node) != nullptr ||
      dynamic_cast<SelectFlipButton*>(node) != nullptr ||
      dynamic_cast<SwipeWindow*>(node) != nullptr) {
    // Half the content size would miss by that much here: for a 200 x 100 card the point would be
    // (100, 50) away from its centre, in the card's own units.
    return node->convertToWorldSpace(eng::Vec2(0, 0));
  }
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

std::string MenuFixture::pictureOf(const eng::Sprite* sprite) {
  return probe::pictureName(sprite);
}

void MenuFixture::answer(bool success, long status, const std::string& body) {
  eng::HttpResponse response;
  response.success = success;
  response.statusCode = status;
  response.body = body;
  // Index 0 is the oldest request. With none waiting the reply fails, and so does the test.
  ASSERT_TRUE(transport->reply(0, response));
}

std::vector<std::string> MenuFixture::effectsPlayed() const {
  return audio->getEffectsPlayed();
}

std::vector<std::string> MenuFixture::musicPlayed() const {
  std::vector<std::string> files;
  // Repeated starts of the same file stay in the list, so a test can notice music being restarted.
  for (const eng::AudioCall& call : audio->getCalls("playBackgroundMusic")) {
    files.push_back(call.file);
  }
  return files;
}

void MenuFixture::clearSounds() {
  // Empties effects and music together, as both are read from the same backend.
  audio->clearCalls();
}
