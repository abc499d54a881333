// Typing into a long text field: the request form's many-line edit box (its picture, font and
// size) holds 1,000 characters, and 1,000 keystrokes arrive in one frame (a paste typed out by the
// platform key by key, a stuck key, a fast input method), each through the input dispatcher as the
// keyboard delivers it; then the frame is drawn. The reference puts the same final text into the
// box in one call and draws the frame: the layout and drawing of that text alone. The closing
// table prints both, their ratio, and the burst frame against the 16 ms of a 60 Hz frame.
//
// A box without its picture, or whose text draws nothing (no system font found), fails the run:
// an empty field lays out fast and proves nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/app/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "foundation/GameApplication.h"

namespace {

constexpr int FIELD_CHARS = 1000;
constexpr int KEYSTROKES = 1000;
constexpr double FRAME_BUDGET_MS = 16.0;

std::map<std::string, double> results;  // milliseconds a frame, by case

// A text of the kind players type: words, spaces and Japanese, every 40 characters a break;
// `first` picks the word it starts with, so two texts differ.
std::string typedText(int characters, int first) {
  static const char* const words[] = {"stage ", "ボス ", "more ", "雪の ", "please "};
  std::string text;
  int count = 0;
  for (int w = first; count < characters; ++w) {
    const std::string word = words[w % 5];
    for (size_t i = 0; i < word.size() && count < characters;) {
      size_t length = 1;
      while (i + length < word.size() &&
             (static_cast<unsigned char>(word[i + length]) & 0xC0) == 0x80)
        ++length;
      text.append(word, i, length);
      i += length;
      if (++count % 40 == 0 && count < characters) {
        text += '\n';
        ++count;
      }
    }
  }
  return text;
}

// The characters of a text, one keystroke each.
std::vector<std::string> keystrokesOf(const std::string& text) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
      ++length;
    keys.push_back(text.substr(i, length));
    i += length;
  }
  return keys;
}

struct Field {
  eng::Scene* scene = nullptr;
  eng::EditBox* box = nullptr;
};

Field openField() {
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop* loop = eng::FrameLoop::getInstance();
  loop->reset();
  loop->setHeadless(true);
  loop->setOffscreenFrameSize(eng::Size(640, 1136));
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedWidth);
  Field field;
  field.scene = eng::Scene::create();
  director->runWithScene(field.scene);
  loop->step();
  eng::FileUtils::getInstance()->setSearchPaths(GameApplication::resourceFolders());
  eng::Scale9Sprite* picture = eng::Scale9Sprite::create("request_input_field.png");
  if (picture == nullptr || picture->getOriginalSize().width <= 0) return field;
  field.box = eng::EditBox::create(picture->getOriginalSize(), picture);
  field.box->setPosition(320, 568);
  field.box->setFontName("");
  field.box->setFontSize(30);
  field.box->setFontColor(eng::Color3B(0, 0, 0));
  field.box->setInputMode(eng::EditBox::InputMode::Any);
  field.scene->addChild(field.box);
  eng::AutoreleasePool::getInstance()->drain();
  field.box->beginEditing();
  loop->saveScreenshot("/dev/null");  // sets the frame's view transform
  return field;
}

void drawFrame(eng::Scene* scene) {
  eng::Renderer* renderer = &eng::FrameLoop::getInstance()->ensureView()->getRenderer();
  renderer->beginFrame(eng::Color4B(255, 255, 255, 255));
  scene->visit(renderer, eng::AffineTransform::IDENTITY, 255, eng::Color3B::WHITE);
  renderer->endFrame();
}

// Whether the box shows a drawn text (a label with a picture).
bool drawsText(eng::Node* node) {
  for (eng::Node* child : node->getChildren()) {
    auto* label = dynamic_cast<eng::Label*>(child);
    if (label != nullptr && label->isVisible() && label->getTexture() != nullptr) return true;
    if (drawsText(child)) return true;
  }
  return false;
}

// One measured frame per iteration; `prepare` (untimed) puts the field back to its start, `frame`
// is the work of the frame before drawing.
void run(benchmark::State& state, const char* name,
         const std::function<void(eng::EditBox*)>& prepare,
         const std::function<void(eng::EditBox*)>& frame) {
  Field field = openField();
  if (field.box == nullptr) {
    state.SkipWithError("the request field's picture request_input_field.png was not found");
    return;
  }
  double milliseconds = 0;
  for (auto _ : state) {
    prepare(field.box);
    drawFrame(field.scene);
    auto start = std::chrono::steady_clock::now();
    frame(field.box);
    drawFrame(field.scene);
    milliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (!drawsText(field.box)) {
    state.SkipWithError("the field drew no text: no system font");
  } else {
    const double perFrame = milliseconds / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = perFrame;
    results[name] = perFrame;
  }
  eng::FrameLoop::getInstance()->reset();
}

const std::string& startText() {
  static const std::string text = typedText(FIELD_CHARS, 0);
  return text;
}

const std::vector<std::string>& keys() {
  static const std::vector<std::string> keystrokes = keystrokesOf(typedText(KEYSTROKES, 1));
  return keystrokes;
}

void keystrokeBurst(benchmark::State& state) {
  run(
      state, "burst", [](eng::EditBox* box) { box->setText(startText()); },
      [](eng::EditBox*) {
        eng::InputDispatcher* input = eng::InputDispatcher::getInstance();
        for (const std::string& key : keys()) input->dispatchText(key, false);
      });
}

void sameTextInOneCall(benchmark::State& state) {
  static const std::string whole = startText() + typedText(KEYSTROKES, 1);
  run(
      state, "reference", [](eng::EditBox* box) { box->setText(startText()); },
      [](eng::EditBox* box) { box->setText(whole); });
}

BENCHMARK(sameTextInOneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(keystrokeBurst)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (results.count("burst") == 0 || results.count("reference") == 0) return 1;
  const double burst = results["burst"];
  const double reference = results["reference"];
  std::printf("\n%d keystrokes into a %d-character field, one frame:\n", KEYSTROKES, FIELD_CHARS);
  std::printf("  burst frame      %8.2f ms (%.0f%% of a %.0f ms frame)\n", burst,
              100.0 * burst / FRAME_BUDGET_MS, FRAME_BUDGET_MS);
  std::printf("  same text at once %7.2f ms\n", reference);
  std::printf("  burst / reference %7.2f\n", reference > 0 ? burst / reference : 0.0);
  return 0;
}
