/*
 * Builds the headless game around each story test and drives it from outside. SetUp leaves an
 * empty scene running; open() hangs a StoryHost with an AdvLayer under it on that scene, and the
 * step, tap and back helpers then feed it time and input. The window queries start from `layer`,
 * which open() fills in or a test assigns itself.
 */
#include "story/StoryFixture.h"

#include <fstream>
#include <memory>

#include "engine/audio/NullAudio.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "foundation/BgmPlayer.h"
#include "foundation/widgets/TapSprite.h"
#include "story/ADVMessage.h"
#include "story/AdvLayer.h"
#include "story/NVLMessage.h"
#include "story/StoryHost.h"

void StoryFixture::SetUp() {
  game.useTempFolder("story", true);
  root = game.getRoot();
  audio = game.installNullAudio();
  BgmPlayer::getInstance().setSoundOn(true);
  // Calls recorded up to here are dropped once the sound is on, so they do not count towards a
  // test's own.
  audio->clearCalls();
  HeadlessGame::startDirector();
  eng::InputDispatcher::getInstance()->reset();
  HeadlessGame::runScene(eng::Scene::create());
  log.clear();
}

void StoryFixture::TearDown() {
  HeadlessGame::clearScene();
  // Both are plain pointers that own nothing, so they are nulled once the scene is cleared.
  layer = nullptr;
  host = nullptr;
  eng::Audio::setInstance(std::make_unique<eng::NullAudio>());
  audio = nullptr;
  game.close();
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
  // Until the host knows its layer, its update() returns without ticking.
  host->setLayer(layer);
  return layer;
}

void StoryFixture::stepFrames(int count) {
  HeadlessGame::stepFrames(count);
}

void StoryFixture::stepSeconds(float seconds) {
  HeadlessGame::stepSeconds(seconds);
}

void StoryFixture::tap(eng::Vec2 location) {
  eng::InputDispatcher* input = eng::InputDispatcher::getInstance();
  // Both phases carry touch id 1, so the release belongs to the press; no frame runs between them.
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, location}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, location}});
}

void StoryFixture::backKey() {
  HeadlessGame::pressBack();
}

Message* StoryFixture::window() const {
  return layer ? layer->getWindow() : nullptr;
}

eng::Vec2 StoryFixture::skipButtonCentre() const {
  // The only push button of the framed window.
  std::vector<eng::Node*> pending{window()};
  // Depth-first walk over an explicit stack. Without a window the single entry is null and
  // skipped, so the walk ends in the failure below.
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
  // ADD_FAILURE marks the test failed but does not stop it, so a point must still be returned.
  ADD_FAILURE() << "no skip button";
  return eng::Vec2::ZERO;
}

std::vector<std::string> StoryFixture::shownLines() const {
  std::vector<std::string> shown;
  const eng::RefVector<eng::Label>* labels = nullptr;
  if (auto* framed = dynamic_cast<ADVMessage*>(window())) labels = &framed->getLabels();
  if (auto* page = dynamic_cast<NVLMessage*>(window())) labels = &page->getLabels();
  // No window, or one of another type, gives an empty list.
  if (labels == nullptr) return shown;
  for (eng::Label* label : *labels) shown.push_back(label->getString());
  return shown;
}

bool StoryFixture::ended() const {
  return host != nullptr && host->hasEnded();
}
