/*
 * Scene tests run on process-wide engine singletons, so the set-up methods change those and note
 * what close() has to put back. useTempFolder() keeps the old search paths and useFakeServer() the
 * old server address. The folder and the transport pointer double as the marks that tell close()
 * which part was set up. The director, the scenes and the sound backend are left as they are by
 * close().
 */
#include "support/HeadlessGame.h"

#include <iterator>
#include <memory>

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"
#include "foundation/GameApplication.h"
#include "foundation/SceneRegistry.h"
#include "foundation/ViewPoint.h"
#include "foundation/launch/GameScenes.h"
#include "ranking/NetworkData.h"
#include "support/FakeHttpTransport.h"

namespace {

const char* kServer = "http://ranking.test";

}  // namespace

void HeadlessGame::useTempFolder(const std::string& prefix, bool ownFiles) {
  folder.emplace("hv_" + prefix);
  root = folder->path();
  if (ownFiles) std::filesystem::create_directories(root / "files");
  save.emplace();

  eng::FileUtils* files = eng::FileUtils::getInstance();
  // Read before the paths are replaced, because close() restores this list. A second call without
  // a close() between would store the test's own paths here.
  previousSearchPaths = files->getSearchPaths();
  std::vector<std::string> paths;
  if (ownFiles) paths.push_back((root / "files").string());
  const std::vector<std::string>& folders = GameApplication::resourceFolders();
  paths.insert(paths.end(), folders.begin(), folders.end());
  files->setSearchPaths(paths);
  eng::TextureCache::getInstance()->removeAllTextures();
}

void HeadlessGame::startDirector() {
  GameScenes::registerAll(*SceneRegistry::getInstance());
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->setHeadless(true);
  // The view outlives a single test, so later starts in the same process reuse it.
  if (!director->getView()) eng::FrameLoop::getInstance()->openView("Halvoreen");
  director->setFrameInterval(1.0f / 60);
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  ViewPoint::getInstance()->reload();
}

eng::NullAudio* HeadlessGame::installNullAudio() {
  auto backend = std::make_unique<eng::NullAudio>();
  // Taken before the move, which leaves the unique_ptr null.
  eng::NullAudio* audio = backend.get();
  eng::Audio::setInstance(std::move(backend));
  return audio;
}

bool HeadlessGame::useFakeServer() {
  auto fake = std::make_unique<eng::FakeHttpTransport>();
  transport = fake.get();
  eng::HttpClient::getInstance()->setTransport(std::move(fake));
  NetworkData* net = NetworkData::getInstance();
  previousServer = net->getServerAddress();
  // The transport is already installed when this returns false, so close() is needed either way.
  return net->setServerAddress(kServer);
}

// The first scene starts without a frame; a later one needs the step for the switch to happen.
void HeadlessGame::runScene(eng::Scene* scene) {
  eng::Director* director = eng::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
    eng::FrameLoop::getInstance()->step();
  } else {
    director->runWithScene(scene);
  }
}

void HeadlessGame::clearScene() {
  eng::Director* director = eng::Director::getInstance();
  if (director->getRunningScene()) {
    director->replaceScene(eng::Scene::create());
    eng::FrameLoop::getInstance()->step();
  }
}

void HeadlessGame::stepFrames(int count) {
  for (int i = 0; i < count; ++i) eng::FrameLoop::getInstance()->step();
}

void HeadlessGame::stepSeconds(float seconds) {
  // Rounds to the nearest frame: 0.1 s gives 6, and 0.005 s (0.3 of a frame) gives none.
  stepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void HeadlessGame::pressBack() {
  eng::InputDispatcher* input = eng::InputDispatcher::getInstance();
  input->dispatchKey(eng::KeyCode::Back, true);
  input->dispatchKey(eng::KeyCode::Back, false);
}

void HeadlessGame::close() {
  if (transport != nullptr) {
    NetworkData* net = NetworkData::getInstance();
    net->deleteTopRankingCallback();
    net->deleteNearCallback();
    net->deleteVisibleStageCallback();
    net->setServerAddress(previousServer);
    eng::HttpClient::destroyInstance();
    // The client owned the fake, so the pointer must not outlive it; null also makes a second
    // close() skip this block.
    transport = nullptr;
  }
  save.reset();
  if (folder) {
    // Restored while the folder still exists, so the search paths never name a deleted one.
    eng::FileUtils::getInstance()->setSearchPaths(previousSearchPaths);
    folder.reset();
  }
}
