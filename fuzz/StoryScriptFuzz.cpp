// Plays arbitrary bytes as a story script: the script reader, the interpreter and all four
// window kinds, with a tap every few frames. The story must end or keep waiting without a
// fault, and every tick must stay within the script's lines.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"
#include "foundation/GameUtility.h"
#include "story/AdvLayer.h"
#include "story/Message.h"

namespace {

constexpr int kFrames = 180;
constexpr int kTapEvery = 4;

std::filesystem::path dir;

std::filesystem::path setUp() {
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("hv_story_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory / "data");
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir((directory / "data").string());
  files->setSearchPaths({directory.string()});
  eng::Audio::setInstance(std::make_unique<eng::NullAudio>());
  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  director->runWithScene(eng::Scene::create());
  // Fonts load once and stay loaded; warm them before the first input so that their lasting
  // allocations are not taken for leaks of a run.
  eng::LogCapture quiet;
  for (const char* font : {"", "HiraKakuProN-W6"}) {
    eng::Label* label = eng::Label::createWithSystemFont("あa", font, 30);
    if (label != nullptr) label->setString("い");
  }
  director->stepFrame();
  return directory;
}

void tap() {
  eng::InputDispatcher* input = eng::InputDispatcher::getInstance();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, eng::Vec2(320, 600)}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, eng::Vec2(320, 600)}});
}

}  // namespace

// fontconfig keeps parts of its configuration past FcFini when it rebuilt its cache this run
// (the same third-party entry as tools/lsan.supp); our own code gets none.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dir = setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The same bytes under two names, so that "goto" has a target that exists.
  for (const char* name : {"f.txt", "g.txt"}) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::LogCapture quiet;

  const auto lines = GameUtility::fileToContent("f.txt");
  for (const auto& fields : lines) {
    if (fields.empty()) abort();
  }

  eng::Director* director = eng::Director::getInstance();
  AdvLayer* layer = AdvLayer::create("f.txt");
  if (layer == nullptr) abort();
  director->getRunningScene()->addChild(layer);
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kTapEvery == 0) tap();
    director->stepFrame();
    if (!layer->advUpdate(director->getFrameInterval())) break;
    if (layer->getLineNumber() < 0 ||
        static_cast<size_t>(layer->getLineNumber()) > layer->getScript().size()) {
      abort();
    }
    quiet.clear();
  }
  layer->removeFromParent();
  director->stepFrame();
  return 0;
}
