/*
 * Drives the menu and its ranking page without a window or a network, for the tests built on this
 * fixture. SetUp starts the director, then installs the silent audio and the fake server whose
 * logs the query helpers read. Input helpers send touches, text and the back key, and several of
 * them step frames so that the effects show before they return. Requests stay waiting until
 * answerOldest replies, which lets a test look at the screen in between.
 */
#include "RankingUiFixture.h"

#include "engine/app/FrameLoop.h"
#include "engine/audio/NullAudio.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "menus/MenuScene.h"
#include "ranking/RankingLayer.h"
#include "support/FakeHttpTransport.h"

void RankingUiFixture::SetUp() {
  game.useTempFolder("rankingui", false);
  root = game.getRoot();
  eng::FrameLoop::getInstance()->reset();
  HeadlessGame::startDirector();

  audio = game.installNullAudio();
  BgmPlayer::getInstance().setSoundOn(true);
  // Drops whatever calls the setup itself caused, so effectsPlayed and musicPlayed report only
  // what the test brings about.
  audio->clearCalls();

  ASSERT_TRUE(game.useFakeServer());
  transport = game.getTransport();
  GameData::getInstance()->setRankingStage({});
  GameData::getInstance()->setSelectStage({});
}

void RankingUiFixture::TearDown() {
  eng::FrameLoop::getInstance()->reset();
  GameData::getInstance()->setRankingStage({});
  game.close();
  transport = nullptr;
  menu = nullptr;
  page = nullptr;
}

eng::Scene* RankingUiFixture::runEmptyScene() {
  eng::Scene* scene = eng::Scene::create();
  eng::Director::getInstance()->runWithScene(scene);
  return scene;
}

void RankingUiFixture::buildMenu() {
  eng::Scene* scene = MenuScene::createScene();
  eng::Director::getInstance()->runWithScene(scene);
  // The menu is a child of the scene that createScene returns, not the scene itself, so it is
  // picked out by type.
  for (eng::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<MenuScene*>(child)) menu = found;
  }
  // A fatal assertion leaves only this helper, not the calling test, which goes on unless it
  // checks for the failure.
  ASSERT_NE(menu, nullptr);
  page = dynamic_cast<RankingLayer*>(menu->getPage(LAYER_RANKING));
  ASSERT_NE(page, nullptr);
  stepFrames(1);
}

void RankingUiFixture::arrive() {
  ASSERT_NE(menu, nullptr);
  menu->setLayerAnimation(LAYER_RANKING);
  stepSeconds(0.4f);
}

void RankingUiFixture::stepFrames(int count) {
  HeadlessGame::stepFrames(count);
}

void RankingUiFixture::stepSeconds(float seconds) {
  HeadlessGame::stepSeconds(seconds);
}

void RankingUiFixture::touch(Phase phase, eng::Vec2 location, int id) {
  eng::InputDispatcher::getInstance()->dispatchTouches(phase, {{id, location}});
}

void RankingUiFixture::tap(eng::Vec2 location, int id) {
  // Both phases go out with no frame between them; a test that needs to hold or move a touch calls
  // touch itself.
  touch(Phase::Began, location, id);
  touch(Phase::Ended, location, id);
}

void RankingUiFixture::tapNode(eng::Node* node) {
  ASSERT_NE(node, nullptr);
  tap(worldCentre(node));
  stepFrames(2);
}

void RankingUiFixture::backKey() {
  HeadlessGame::pressBack();
  stepFrames(1);
}

void RankingUiFixture::typeInto(eng::EditBox* box, const std::string& text) {
  ASSERT_NE(box, nullptr);
  tap(worldCentre(box));
  // The text goes to the dispatcher and not to the box, so without an open field it would not
  // reach this one.
  ASSERT_TRUE(box->isEditing()) << "the field did not open for typing";
  eng::InputDispatcher::getInstance()->dispatchText(text, false);
  // The very top of the screen: no button of the forms lies there.
  tap(eng::Vec2(320, 1130));
  stepFrames(1);
}

eng::Vec2 RankingUiFixture::worldCentre(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  // Half the size is the centre in the node's own space, (50, 20) for a node of 100 x 40; the
  // conversion then accounts for where its parents stand.
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

std::vector<eng::HttpRequest> RankingUiFixture::sentTo(const std::string& file) const {
  std::vector<eng::HttpRequest> found;
  const std::string suffix = "/app/halvoreen/" + file;
  for (const eng::HttpRequest& request : transport->getRequests()) {
    const std::string& url = request.url;
    // The length is checked first because the subtraction is unsigned and would wrap for a URL
    // shorter than the suffix. The host in front is not compared.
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
  // Index 0 is the oldest waiting request. The reply only completes it; the poll below delivers
  // it, so its callback has run when this returns.
  ASSERT_TRUE(transport->reply(0, response)) << "no request was waiting";
  eng::HttpClient::getInstance()->pollCompletions();
}

size_t RankingUiFixture::waitingRequests() const {
  return transport->getWaitingCount();
}

std::vector<std::string> RankingUiFixture::effectsPlayed() const {
  std::vector<std::string> files;
  for (const std::string& file : audio->getEffectsPlayed()) {
    // Only the last part of the path is kept, so "folder/a.mp3" is reported as "a.mp3".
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
