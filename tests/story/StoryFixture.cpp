#include "story/StoryFixture.h"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyCode.h"
#include "engine/Label.h"
#include "engine/NullAudio.h"
#include "engine/ResolutionPolicy.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "foundation/BgmPlayer.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "story/ADVMessage.h"
#include "story/AdvLayer.h"
#include "story/NVLMessage.h"
#include "story/StoryHost.h"

namespace {

constexpr const char* kSearchPaths[] = {
    "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
    "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
    "result", "script", "select",      "setting", "sound", "title",
};

}  // namespace

void StoryFixture::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root = std::filesystem::temp_directory_path() /
         ("hv_story_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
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
  eng::TextureCache::getInstance()->removeAllTextures();

  auto backend = std::make_unique<eng::NullAudio>();
  audio = backend.get();
  eng::Audio::setInstance(std::move(backend));
  BgmPlayer::getInstance().setSoundOn(true);
  audio->clearCalls();

  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!director->hasWindow()) director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setFrameInterval(FRAME);
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  director->getInputDispatcher()->reset();
  ViewPoint::getInstance()->reload();
  eng::Scene* scene = eng::Scene::create();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
    director->stepFrame();
  } else {
    director->runWithScene(scene);
  }
  log.clear();
}

void StoryFixture::TearDown() {
  eng::Director* director = eng::Director::getInstance();
  director->replaceScene(eng::Scene::create());
  director->stepFrame();
  layer = nullptr;
  host = nullptr;
  eng::Audio::setInstance(std::make_unique<eng::NullAudio>());
  audio = nullptr;
  eng::SettingsStore::closeInstance();
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir(previousDataDir);
  files->setSearchPaths(previousSearchPaths);
  std::filesystem::remove_all(root);
}

void StoryFixture::writeFile(const std::string& name, const std::string& text) {
  std::ofstream out(root / "files" / name, std::ios::binary);
  out << text;
}

AdvLayer* StoryFixture::open(const std::string& scriptName) {
  host = StoryHost::create();
  eng::Director::getInstance()->getRunningScene()->addChild(host);
  layer = AdvLayer::create(scriptName);
  host->addChild(layer);
  host->setLayer(layer);
  return layer;
}

void StoryFixture::stepFrames(int count) {
  for (int i = 0; i < count; ++i) eng::Director::getInstance()->stepFrame();
}

void StoryFixture::stepSeconds(float seconds) {
  stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void StoryFixture::tap(eng::Vec2 location) {
  eng::InputDispatcher* input = eng::Director::getInstance()->getInputDispatcher();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, location}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, location}});
}

void StoryFixture::backKey() {
  eng::InputDispatcher* input = eng::Director::getInstance()->getInputDispatcher();
  input->dispatchKey(eng::KeyCode::Back, true);
  input->dispatchKey(eng::KeyCode::Back, false);
}

Message* StoryFixture::window() const {
  return layer ? layer->getWindow() : nullptr;
}

eng::Vec2 StoryFixture::skipButtonCentre() const {
  // The only push button of the framed window.
  std::vector<eng::Node*> pending{window()};
  while (!pending.empty()) {
    eng::Node* node = pending.back();
    pending.pop_back();
    if (node == nullptr) continue;
    if (dynamic_cast<TapSprite*>(node)) {
      const eng::Size size = node->getContentSize();
      return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    for (eng::Node* child : node->getChildren()) pending.push_back(child);
  }
  ADD_FAILURE() << "no skip button";
  return eng::Vec2::ZERO;
}

std::vector<std::string> StoryFixture::shownLines() const {
  std::vector<std::string> shown;
  const eng::RefVector<eng::Label>* labels = nullptr;
  if (auto* framed = dynamic_cast<ADVMessage*>(window())) labels = &framed->getLabels();
  if (auto* page = dynamic_cast<NVLMessage*>(window())) labels = &page->getLabels();
  if (labels == nullptr) return shown;
  for (eng::Label* label : *labels) shown.push_back(label->getString());
  return shown;
}

bool StoryFixture::ended() const {
  return host != nullptr && host->hasEnded();
}
