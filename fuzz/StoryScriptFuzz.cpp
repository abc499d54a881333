// Plays arbitrary bytes as a story script: the script reader and the interpreter with every
// command, window switches and jumps included, with a tap every few frames. The story must end or
// keep waiting without a fault, and every tick must stay within the script's lines.
//
// The host is kept small so that thousands of scripts run each second: the interpreter's layer
// sits in one long-lived scene; its windows are plain ones that keep the lines they are given and
// wait for a tap; the script is read once and handed out again for every "goto" to it; no font is
// installed; and everything an input creates is gone when it returns, so the fuzzer's leak check
// has nothing to look at between inputs. The real windows' text handling has tests of its own and
// the label fuzzer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"
#include "foundation/GameUtility.h"
#include "story/AdvLayer.h"
#include "story/Message.h"

namespace {

constexpr int kFrames = 90;
constexpr int kTapEvery = 3;

eng::NullAudio* audio = nullptr;

std::filesystem::path setUp() {
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("hv_story_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(directory / "data");
  // A font configuration with no fonts in it, read before the first label asks for one.
  const std::filesystem::path fonts = directory / "no-fonts.conf";
  std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setDataDir((directory / "data").string());
  files->setSearchPaths({directory.string()});
  auto recorder = std::make_unique<eng::NullAudio>();
  audio = recorder.get();
  eng::Audio::setInstance(std::move(recorder));
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->setHeadless(true);
  eng::FrameLoop::getInstance()->openView("Halvoreen");
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  director->runWithScene(eng::Scene::create());
  // The font lookup remembers its answer; ask once before the first input so that the answer is
  // not taken for a leak of a run.
  eng::LogCapture quiet;
  for (const char* font : {"", "HiraKakuProN-W6"}) {
    eng::Label* label = eng::Label::createWithSystemFont("あa", font, 30);
    if (label != nullptr) label->setString("い");
  }
  eng::FrameLoop::getInstance()->step();
  return directory;
}

// Keeps the lines it is given; a tap shows the rest of a text, the next tap asks for more.
class PlainWindow : public Message {
 public:
  static PlainWindow* create() { return eng::createAutoreleased<PlainWindow>(); }
  void addText(std::string text) override {
    splitLines(text, lines);
    setState(ANIMATION);
  }
  void deleteText() override { lines.clear(); }
  void next() override { setState(getState() == ANIMATION ? WAIT : NEXT); }
  void updateName(std::string) override {}
  void updatePerson(std::string) override {}
  void updateTitle(std::string) override {}

 private:
  std::vector<std::string> lines;
};

// The input, cut once by the game's script reader; "goto" finds it under two names.
AdvLayer::Script input;

class ScriptOnlyLayer : public AdvLayer {
 public:
  static ScriptOnlyLayer* create(const std::string& script) {
    return eng::createAutoreleased<ScriptOnlyLayer>(script);
  }

 protected:
  Message* createWindow(Adv::ADVMODE) override { return PlainWindow::create(); }
  bool readScript(const std::string& name, Script& lines) override {
    if (name != "f.txt" && name != "g.txt") return false;
    lines = input;
    return true;
  }
};

}  // namespace

// fontconfig keeps parts of its configuration past FcFini when it rebuilt its cache this run
// (the same third-party entry as tools/lsan.supp); our own code gets none.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::LogCapture quiet;
  input = GameUtility::textToContent(std::string(reinterpret_cast<const char*>(data), size));
  // The reader gives every line at least one field.
  for (const auto& fields : input) {
    if (fields.empty()) abort();
  }

  eng::Director* director = eng::Director::getInstance();
  AdvLayer* layer = ScriptOnlyLayer::create("f.txt");
  if (layer == nullptr) abort();
  director->getRunningScene()->addChild(layer);
  // The interpreter's tick, as its host runs it each frame. A tap goes straight to the layer, as
  // the touch dispatcher hands it a touch that began on it.
  const float dt = director->getFrameInterval();
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % kTapEvery == 0) layer->onTouchBegan(nullptr, nullptr);
    if (!layer->advUpdate(dt)) break;
    if (layer->getLineNumber() < 0 ||
        static_cast<size_t>(layer->getLineNumber()) > layer->getScript().size()) {
      abort();
    }
    quiet.clear();
  }
  layer->removeFromParent();
  eng::AutoreleasePool::getInstance()->drain();
  audio->clearCalls();
  input = AdvLayer::Script();
  return 0;
}
