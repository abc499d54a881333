#include "RankingUiFixture.h"

#include <unistd.h>

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/FakeHttpTransport.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/KeyCode.h"
#include "engine/NullAudio.h"
#include "engine/ResolutionPolicy.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "ranking/NetworkData.h"

namespace {

constexpr const char* kSearchPaths[] = {
    "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
    "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
    "result", "script", "select",      "setting", "sound", "title",
};

const char* kServer = "http://ranking.test";

}  // namespace

void RankingUiFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         ("hv_rankingui_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
          std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);

  eng::FileUtils* files = eng::FileUtils::getInstance();
  previousDataDir = files->getDataDir();
  previousSearchPaths = files->getSearchPaths();
  eng::SettingsStore::closeInstance();
  files->setDataDir((root / "data").string());
  files->setSearchPaths(std::vector<std::string>(std::begin(kSearchPaths), std::end(kSearchPaths)));
  eng::TextureCache::getInstance()->removeAllTextures();

  eng::Director* director = eng::Director::getInstance();
  director->reset();
  director->setHeadless(true);
  if (!director->hasWindow()) director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setFrameInterval(1.0f / 60);
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  director->getInputDispatcher()->reset();
  ViewPoint::getInstance()->reload();

  auto backend = std::make_unique<eng::NullAudio>();
  audio = backend.get();
  eng::Audio::setInstance(std::move(backend));
  BgmPlayer::getInstance().setSoundOn(true);
  audio->clearCalls();

  auto fake = std::make_unique<eng::FakeHttpTransport>();
  transport = fake.get();
  eng::HttpClient::getInstance()->setTransport(std::move(fake));
  NetworkData* net = NetworkData::getInstance();
  previousAddress = net->getServerAddress();
  ASSERT_TRUE(net->setServerAddress(kServer));
  GameData::getInstance()->setRankingStage({});
  GameData::getInstance()->setSelectStage({});
}

void RankingUiFixture::TearDown() {
  eng::Director* director = eng::Director::getInstance();
  director->getInputDispatcher()->reset();
  director->reset();
  NetworkData* net = NetworkData::getInstance();
  net->deleteTopRankingCallback();
  net->deleteNearCallback();
  net->setServerAddress(previousAddress);
  eng::HttpClient::destroyInstance();
  transport = nullptr;
  GameData::getInstance()->setRankingStage({});
  eng::SettingsStore::closeInstance();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir(previousDataDir);
  files->setSearchPaths(previousSearchPaths);
  std::filesystem::remove_all(root);
}

eng::Scene* RankingUiFixture::runEmptyScene() {
  eng::Scene* scene = eng::Scene::create();
  eng::Director::getInstance()->runWithScene(scene);
  return scene;
}

void RankingUiFixture::stepFrames(int count) {
  for (int i = 0; i < count; ++i) eng::Director::getInstance()->stepFrame();
}

void RankingUiFixture::stepSeconds(float seconds) {
  stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void RankingUiFixture::touch(Phase phase, eng::Vec2 location, int id) {
  eng::Director::getInstance()->getInputDispatcher()->dispatchTouches(phase, {{id, location}});
}

void RankingUiFixture::tap(eng::Vec2 location, int id) {
  touch(Phase::Began, location, id);
  touch(Phase::Ended, location, id);
}

void RankingUiFixture::tapNode(eng::Node* node) {
  ASSERT_NE(node, nullptr);
  tap(worldCentre(node));
  stepFrames(2);
}

void RankingUiFixture::backKey() {
  eng::InputDispatcher* input = eng::Director::getInstance()->getInputDispatcher();
  input->dispatchKey(eng::KeyCode::Back, true);
  input->dispatchKey(eng::KeyCode::Back, false);
  stepFrames(1);
}

void RankingUiFixture::typeInto(eng::EditBox* box, const std::string& text) {
  ASSERT_NE(box, nullptr);
  tap(worldCentre(box));
  ASSERT_TRUE(box->isEditing()) << "the field did not open for typing";
  eng::Director::getInstance()->getInputDispatcher()->dispatchText(text, false);
  // The very top of the screen: no button of the forms lies there.
  tap(eng::Vec2(320, 1130));
  stepFrames(1);
}

eng::Vec2 RankingUiFixture::worldCentre(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

std::vector<eng::HttpRequest> RankingUiFixture::sentTo(const std::string& file) const {
  std::vector<eng::HttpRequest> found;
  const std::string suffix = "/app/halvoreen/" + file;
  for (const eng::HttpRequest& request : transport->getRequests()) {
    const std::string& url = request.url;
    if (url.size() >= suffix.size() &&
        url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0) {
      found.push_back(request);
    }
  }
  return found;
}

void RankingUiFixture::answerOldest(const std::string& body) {
  eng::HttpResponse response;
  response.success = true;
  response.statusCode = 200;
  response.body = body;
  ASSERT_TRUE(transport->reply(0, response)) << "no request was waiting";
  eng::HttpClient::getInstance()->pollCompletions();
}

size_t RankingUiFixture::waitingRequests() const {
  return transport->getWaitingCount();
}

std::vector<std::string> RankingUiFixture::effectsPlayed() const {
  std::vector<std::string> files;
  for (const std::string& file : audio->getEffectsPlayed()) {
    files.push_back(std::filesystem::path(file).filename().string());
  }
  return files;
}

std::vector<std::string> RankingUiFixture::musicPlayed() const {
  std::vector<std::string> files;
  for (const eng::AudioCall& call : audio->getCalls("playBackgroundMusic")) {
    files.push_back(std::filesystem::path(call.file).filename().string());
  }
  return files;
}
