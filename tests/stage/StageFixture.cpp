/*
 * Builds and takes down the headless game around each stage test and gives tests their means to
 * act on it: opening scenes, writing resources, stepping frames and sending touches. Much of the
 * work is passed on to HeadlessGame and the input dispatcher. Set-up prepares a temporary folder
 * before the singletons are used, and tear-down clears the scene before it drops the run record
 * and closes the game. Touches are dispatched at once, but their effects may need stepped frames
 * to show.
 */
#include "stage/StageFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "menus/MenuScene.h"
#include "support/SeenStories.h"

void StageFixture::SetUp() {
  game.useTempFolder("stage", true);
  root = game.getRoot();
  HeadlessGame::startDirector();
  markStagePassagesSeen();
  // GameData is first asked for here, with the temporary folder in place, and a run record left by
  // an earlier test is dropped.
  GameData::getInstance();
  PlayData::destructInstance();
}

void StageFixture::TearDown() {
  HeadlessGame::clearScene();
  // A touch a test left down must not reach the next one.
  eng::InputDispatcher::getInstance()->reset();
  stage = nullptr;
  PlayData::destructInstance();
  game.close();
}

void StageFixture::writeResource(const std::string& name, const std::string& text) {
  std::ofstream out(root / "files" / name, std::ios::binary);
  out << text;
}

void StageFixture::writePicture(const std::string& name, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 90, 60, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (root / "files" / name).string().c_str()), 0);
  SDL_FreeSurface(surface);
}

void StageFixture::setMapMetrics(float pictureHeight, float scale) {
  GameData* data = GameData::getInstance();
  data->setMapSpHeight(pictureHeight);
  data->setMapScale(scale);
  // The height by which the scaled picture exceeds the window: 1792 at scale 1 over a window 896
  // high gives 896.
  data->setMapTop(pictureHeight * scale - data->getWindowSize().size.height);
}

StageScene* StageFixture::openStage() {
  eng::Scene* scene = StageScene::createScene();
  // A replacement takes effect at the end of a frame; that frame steps the old scene only.
  HeadlessGame::runScene(scene);
  // Cleared first, so a scene without a stage returns null instead of the last stage.
  stage = nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<StageScene*>(child)) stage = found;
  }
  return stage;
}

eng::Scene* StageFixture::runEmptyScene() {
  eng::Scene* scene = eng::Scene::create();
  HeadlessGame::runScene(scene);
  return scene;
}

MenuScene* StageFixture::runningMenu() {
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running == nullptr) return nullptr;
  for (eng::Node* child : running->getChildren()) {
    if (auto* menu = dynamic_cast<MenuScene*>(child)) return menu;
  }
  return nullptr;
}

eng::FakeHttpTransport* StageFixture::useFakeServer() {
  EXPECT_TRUE(game.useFakeServer());
  return game.getTransport();
}

void StageFixture::stepFrames(int count) {
  HeadlessGame::stepFrames(count);
}

void StageFixture::stepSeconds(float seconds) {
  HeadlessGame::stepSeconds(seconds);
}

void StageFixture::touch(Phase phase, int id, eng::Vec2 location) {
  eng::InputDispatcher::getInstance()->dispatchTouches(phase, {{id, location}});
}

void StageFixture::tap(int id, eng::Vec2 location) {
  // Both phases go out with no frame between them.
  touch(Phase::Began, id, location);
  touch(Phase::Ended, id, location);
}

void StageFixture::backKey() {
  HeadlessGame::pressBack();
}

eng::Vec2 StageFixture::worldCentre(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}
