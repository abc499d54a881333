#include "stage/StageFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/KeyCode.h"
#include "engine/ResolutionPolicy.h"
#include "engine/TextureCache.h"
#include "support/SeenStories.h"

namespace {

constexpr const char* kSearchPaths[] = {
    "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
    "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
    "result", "script", "select",      "setting", "sound", "title",
};

}  // namespace

void StageFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         ("hv_stage_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
          std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "files");

  eng::FileUtils* files = eng::FileUtils::getInstance();
  previousDataDir = files->getDataDir();
  previousSearchPaths = files->getSearchPaths();
  eng::SettingsStore::closeInstance();
  files->setDataDir((root / "data").string());
  std::vector<std::string> paths{(root / "files").string()};
  for (const char* path : kSearchPaths) paths.emplace_back(path);
  files->setSearchPaths(paths);
  // Pictures are cached by name; a test's own maps must not meet another test's.
  eng::TextureCache::getInstance()->removeAllTextures();

  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!director->hasWindow()) director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setFrameInterval(1.0f / 60);
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  ViewPoint::getInstance()->reload();
  markStagePassagesSeen();
  GameData::getInstance();
  PlayData::destructInstance();
}

void StageFixture::TearDown() {
  eng::Director* director = eng::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(eng::Scene::create());
    director->stepFrame();
  }
  stage = nullptr;
  PlayData::destructInstance();
  eng::SettingsStore::closeInstance();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir(previousDataDir);
  files->setSearchPaths(previousSearchPaths);
  std::filesystem::remove_all(root);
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
  data->setMapTop(pictureHeight * scale - data->getWindowSize().size.height);
}

StageScene* StageFixture::openStage() {
  eng::Director* director = eng::Director::getInstance();
  eng::Scene* scene = StageScene::createScene();
  if (director->getRunningScene()) {
    // The replacement takes effect at the end of a frame; that frame steps the old scene only.
    director->replaceScene(scene);
    director->stepFrame();
  } else {
    director->runWithScene(scene);
  }
  stage = nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<StageScene*>(child)) stage = found;
  }
  return stage;
}

void StageFixture::stepFrames(int count) {
  for (int i = 0; i < count; ++i) eng::Director::getInstance()->stepFrame();
}

void StageFixture::stepSeconds(float seconds) {
  stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void StageFixture::touch(Phase phase, int id, eng::Vec2 location) {
  eng::Director::getInstance()->getInputDispatcher()->dispatchTouches(phase, {{id, location}});
}

void StageFixture::tap(int id, eng::Vec2 location) {
  touch(Phase::Began, id, location);
  touch(Phase::Ended, id, location);
}

void StageFixture::backKey() {
  eng::InputDispatcher* input = eng::Director::getInstance()->getInputDispatcher();
  input->dispatchKey(eng::KeyCode::Back, true);
  input->dispatchKey(eng::KeyCode::Back, false);
}

eng::Vec2 StageFixture::worldCentre(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}
