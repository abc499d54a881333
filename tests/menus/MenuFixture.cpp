#include "menus/MenuFixture.h"

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/FakeHttpTransport.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/KeyCode.h"
#include "engine/NullAudio.h"
#include "engine/Random.h"
#include "engine/ResolutionPolicy.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "menus/MenuScene.h"
#include "ranking/NetworkData.h"

namespace {

constexpr const char* kSearchPaths[] = {
    "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
    "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
    "result", "script", "select",      "setting", "sound", "title",
};

}  // namespace

void MenuFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         ("hv_menus_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
          std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);

  eng::FileUtils* files = eng::FileUtils::getInstance();
  previousDataDir = files->getDataDir();
  previousSearchPaths = files->getSearchPaths();
  eng::SettingsStore::closeInstance();
  files->setDataDir((root / "data").string());
  files->setSearchPaths(std::vector<std::string>(std::begin(kSearchPaths), std::end(kSearchPaths)));

  auto nullAudio = std::make_unique<eng::NullAudio>();
  audio = nullAudio.get();
  eng::Audio::setInstance(std::move(nullAudio));
  auto fake = std::make_unique<eng::FakeHttpTransport>();
  transport = fake.get();
  eng::HttpClient::getInstance()->setTransport(std::move(fake));
  previousServer = NetworkData::getInstance()->getServerAddress();
  NetworkData::getInstance()->setServerAddress("http://ranking.test");
  eng::Random::getInstance()->seed(20261226);

  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!director->hasWindow()) director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setFrameInterval(1.0f / 60);
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  director->getInputDispatcher()->reset();
  ViewPoint::getInstance()->reload();

  GameData* data = GameData::getInstance();
  data->setStarting(false);
  data->setSelectStage({});
  data->setRankingStage({});
  PlayData::destructInstance();
  BgmPlayer::getInstance().setSoundOn(true);
  audio->clearCalls();
}

void MenuFixture::TearDown() {
  eng::Director* director = eng::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(eng::Scene::create());
    director->stepFrame();
  }
  director->getInputDispatcher()->reset();
  NetworkData* net = NetworkData::getInstance();
  net->deleteTopRankingCallback();
  net->deleteNearCallback();
  net->deleteVisibleStageCallback();
  net->setServerAddress(previousServer);
  eng::HttpClient::destroyInstance();
  eng::Random::getInstance()->seedFromSystem();
  PlayData::destructInstance();
  eng::SettingsStore::closeInstance();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir(previousDataDir);
  files->setSearchPaths(previousSearchPaths);
  std::filesystem::remove_all(root);
}

void MenuFixture::runScene(eng::Scene* scene) {
  eng::Director* director = eng::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
    director->stepFrame();
  } else {
    director->runWithScene(scene);
  }
}

MenuScene* MenuFixture::openMenu() {
  runScene(MenuScene::createScene());
  return menu();
}

MenuScene* MenuFixture::menu() const {
  return runningLayer<MenuScene>();
}

void MenuFixture::stepFrames(int count) {
  for (int i = 0; i < count; ++i) eng::Director::getInstance()->stepFrame();
}

void MenuFixture::stepSeconds(float seconds) {
  stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void MenuFixture::touch(Phase phase, int id, eng::Vec2 location) {
  eng::Director::getInstance()->getInputDispatcher()->dispatchTouches(phase, {{id, location}});
}

void MenuFixture::tapAt(eng::Vec2 location) {
  touch(Phase::Began, 1, location);
  touch(Phase::Ended, 1, location);
  stepFrames(1);
}

void MenuFixture::tap(eng::Node* node) {
  ASSERT_NE(node, nullptr);
  tapAt(worldCentre(node));
}

void MenuFixture::backKey() {
  eng::InputDispatcher* input = eng::Director::getInstance()->getInputDispatcher();
  input->dispatchKey(eng::KeyCode::Back, true);
  input->dispatchKey(eng::KeyCode::Back, false);
}

eng::Vec2 MenuFixture::worldCentre(eng::Node* node) {
  // Cards and the carousel are centred on their own origin.
  if (dynamic_cast<FlipButton*>(node) != nullptr ||
      dynamic_cast<SelectFlipButton*>(node) != nullptr ||
      dynamic_cast<SwipeWindow*>(node) != nullptr) {
    return node->convertToWorldSpace(eng::Vec2(0, 0));
  }
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

std::string MenuFixture::pictureOf(const eng::Sprite* sprite) {
  const eng::Texture* texture = sprite != nullptr ? sprite->getTexture() : nullptr;
  return texture == nullptr ? "" : std::filesystem::path(texture->getPath()).filename().string();
}

void MenuFixture::answer(bool success, long status, const std::string& body) {
  eng::HttpResponse response;
  response.success = success;
  response.statusCode = status;
  response.body = body;
  ASSERT_TRUE(transport->reply(0, response));
}

std::vector<std::string> MenuFixture::effectsPlayed() const {
  return audio->getEffectsPlayed();
}

std::vector<std::string> MenuFixture::musicPlayed() const {
  std::vector<std::string> files;
  for (const eng::AudioCall& call : audio->getCalls("playBackgroundMusic")) {
    files.push_back(call.file);
  }
  return files;
}

void MenuFixture::clearSounds() {
  audio->clearCalls();
}
