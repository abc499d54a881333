// One frame of a busy stage as the game draws it: the game's resource folders, the stage's own
// map and HUD, 30 enemies with their pictures, the game's bullet pictures at the game's scale,
// with 100, 1000, 5000 and 20,000 enemy bullets and 200 player bullets on screen. The stage's
// per-frame step (simulation) and the drawing of its scene graph are measured apart. A picture that
// cannot be found fails the run: an empty frame would draw fast and prove nothing.
//
// The frame is also drawn at the sizes a desktop gives (the window shrunk to fit 1920 x 1080, and
// that desktop's full screen with bands) and, under a display (Xvfb will do), into a real window
// without a GPU and shown. The reference case draws the same number of blended 32 x 32 sprites
// with SDL's own software renderer into a frame of the same size; the bullets-only case draws
// that very scene with our rasterizer and checks that both frames come out alike. The closing
// table prints the pair side by side, with the whole stage frame beside them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/render/internal/FrameScaler.h"
#include "engine/render/internal/SoftwareRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameApplication.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/StageObject.h"

namespace {

constexpr int PLAYER_BULLETS = 200;
constexpr int ENEMIES = 30;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int RENEW_EVERY = 1000;
// The pictures that stage 0's enemies and boss fire (8 x 8, drawn 32 x 32), three to one.
const char* const ENEMY_BULLETS[] = {"e01.png", "e01.png", "e01.png", "e12.png"};
const char* const PLAYER_BULLET = "7001.png";
const char* const ENEMY_PICTURES[] = {"m700.png", "m701.png", "m702.png", "m704.png",
                                      "m705.png", "m706.png", "m708.png", "m711.png"};
constexpr float ENEMY_SCALE = 4.0f;
constexpr int BULLET_PIXELS = 32;  // 8 x 8 pictures at scale 4

// The i-th bullet's offset inside a 600 x 600 square, from a two-dimensional low-discrepancy
// sequence: spread evenly, and no pattern repeats however many bullets there are (a place
// reused every few hundred bullets would stack them and flatter the caches).
SDL_Point bulletOffset(int i) {
  // 1 / p and 1 / p^2, p the plastic number: the steps of the most even such sequence.
  constexpr double A = 0.7548776662466927, B = 0.5698402909980532;
  const double n = static_cast<double>(i);
  return SDL_Point{static_cast<int>(std::floor(600.0 * std::fmod(0.5 + n * A, 1.0))),
                   static_cast<int>(std::floor(600.0 * std::fmod(0.5 + n * B, 1.0)))};
}

bool setUpFailed = false;

// An enemy that stands still and refuses every hit, so the player bullets stay in play.
class BenchEnemy : public StageObject {
 public:
  static BenchEnemy* create(eng::Vec2 at, const char* picture) {
    return eng::createAutoreleased<BenchEnemy>(at, picture);
  }
  using StageObject::init;
  bool init(eng::Vec2 at, const char* picture) {
    if (!eng::Node::init()) return false;
    eng::Sprite* body = eng::Sprite::create(picture);
    body->setScale(ENEMY_SCALE);
    addChild(body);
    setPosition(at);
    const eng::Size s = body->getContentSize();
    setContentSize(eng::Size{s.width * ENEMY_SCALE, s.height * ENEMY_SCALE});
    return true;
  }
  bool exe() override { return false; }
  bool addDamage(int) override { return false; }
};

// Where a frame goes: an offscreen frame, or a real window (shown after each frame), which the
// frame loop pumps events for.
enum class Target { Offscreen, Window };

// A stage over a scratch save, drawn into a frame of the given size (the design resolution
// chosen for it as at launch, then kept if the frame is resized), with a fixed number of bullets
// kept on screen.
class BusyStage {
 public:
  BusyStage(int enemyBullets, int frameWidth, int frameHeight, Target where = Target::Offscreen,
            eng::Size resizedTo = eng::Size())
      : target(enemyBullets), window(where == Target::Window) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hvbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dataDir = pattern;
    eng::LogCapture log(false);
    eng::SettingsStore::closeInstance();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setDataDir(dataDir);
    files->setSearchPaths(GameApplication::resourceFolders());
    eng::TextureCache::getInstance()->removeAllTextures();
    eng::Director* director = eng::Director::getInstance();
    eng::FrameLoop::getInstance()->reset();
    const eng::Size frame(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    eng::FrameLoop::getInstance()->setHeadless(!window);
    if (!window) eng::FrameLoop::getInstance()->setOffscreenFrameSize(frame);
    eng::FrameLoop::getInstance()->setPreferredFrameSize(frame);
    eng::FrameLoop::getInstance()->openView("bench");
    if (window && eng::FrameLoop::getInstance()->isHeadless()) {
      noWindow = true;
      return;
    }
    const GameApplication::DesignResolution design =
        GameApplication::chooseDesignResolution(director->getFrameSize());
    director->setDesignResolution(design.size.width, design.size.height, design.policy);
    if (resizedTo.width > 0) eng::FrameLoop::getInstance()->setOffscreenFrameSize(resizedTo);
    ViewPoint::getInstance()->reload();
    GameData::getInstance()->init();  // the play window of this frame's design size

    holder = eng::Scene::create();
    stage = StageScene::create();
    holder->addChild(stage.get());
    // The layout's enemies and story would change the count on screen (a story even stops the
    // stage): the bench keeps its own.
    while (!stage->getObjectLoader()->getRecords().empty())
      stage->getObjectLoader()->load(std::numeric_limits<int>::min());
    const eng::Rect w = GameData::getInstance()->getWindowSize();
    for (int i = 0; i < ENEMIES; ++i) {
      const float x = w.getMinX() + 40.0f + static_cast<float>((i % 10) * 62);
      const float y = w.getMaxY() - 60.0f - static_cast<float>((i / 10) * 90);
      stage->addEnemy(BenchEnemy::create(eng::Vec2{x, y}, ENEMY_PICTURES[i % 8]));
    }
    refill();
    draw();
    for (const std::string& line : log.messages()) {
      if (line.find("not found") != std::string::npos ||
          line.find("missing") != std::string::npos) {
        problem = line;
        break;
      }
    }
  }

  ~BusyStage() {
    holder = nullptr;
    stage = nullptr;
    eng::FrameLoop::getInstance()->reset();
    eng::SettingsStore::closeInstance();
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
  }

  // Empty when every picture was found; else the first complaint of the set-up.
  const std::string& getProblem() const { return problem; }
  // A window was asked for and there is no display.
  bool hasNoWindow() const { return noWindow; }

  // Still bullets live 1200 frames; the lists are renewed well before that, off the clock.
  bool dueForRenewal() { return ++frames % RENEW_EVERY == 0; }

  void renew() {
    for (const StageScene::ObjectList& list : {stage->getEnemyBullets(), stage->getMineBullets()}) {
      for (size_t i = 0; i < list.size(); ++i) list.at(i)->removeFromParent();
    }
    stage->setEnemyBullets(StageScene::ObjectList{});
    stage->setMineBullets(StageScene::ObjectList{});
    refill();
  }

  // Tops both lists up with still bullets spread over the play window above the main
  // character, so that every collision test runs but nothing is hit.
  void refill() {
    const eng::Rect w = GameData::getInstance()->getWindowSize();
    StageScene::ObjectList enemy = stage->getEnemyBullets();
    for (int i = static_cast<int>(enemy.size()); i < target; ++i) {
      Bullet* b = makeBullet(w, i, false, ENEMY_BULLETS[i % 4]);
      stage->getGameLayer()->addChild(b, 4);
      enemy.pushBack(b);
    }
    stage->setEnemyBullets(enemy);
    for (int i = static_cast<int>(stage->getMineBullets().size()); i < PLAYER_BULLETS; ++i) {
      Bullet* b = makeBullet(w, i, true, PLAYER_BULLET);
      b->setBulletType(Bullet::MINE_SHOT);
      stage->addMineBullet(b);
    }
    eng::FrameLoop::getInstance()->step();  // drains the autorelease pool
  }

  void step() { stage->update(FRAME); }

  // Draws the whole scene as the Director draws a frame, and shows it in a window.
  void draw() {
    eng::Renderer* renderer = (&eng::FrameLoop::getInstance()->ensureView()->getRenderer());
    renderer->beginFrame(eng::Color4B::BLACK);
    holder->visit(renderer, eng::AffineTransform::IDENTITY, 255, eng::Color3B::WHITE);
    renderer->endFrame();
    if (window) {
      renderer->getBackend()->present();
      SDL_PumpEvents();
    }
  }

  eng::RenderBackend* getBackend() const {
    return (&eng::FrameLoop::getInstance()->ensureView()->getRenderer())->getBackend();
  }
  // The software rasterizer that draws the frame, offscreen.
  eng::SoftwareRenderBackend* getRasterizer() const {
    return static_cast<eng::SoftwareRenderBackend*>(getBackend());
  }

 private:
  // Player bullets take the sequence from its other end, so that they do not sit on enemy ones.
  Bullet* makeBullet(const eng::Rect& w, int i, bool mine, const char* picture) {
    const SDL_Point at = bulletOffset(mine ? 1000000 - i : i);
    const float x = w.getMinX() + 20.0f + static_cast<float>(at.x);
    const float y = w.getMidY() - 150.0f + static_cast<float>(at.y);
    return Bullet::create(eng::Sprite::create(picture), eng::Vec2{x, y}, 0.0f, 0.0f, 1.0f, 1,
                          stage.get());
  }

  int target;
  bool window = false;
  bool noWindow = false;
  int frames = 0;
  std::string dataDir;
  std::string problem;
  eng::RefPtr<eng::Scene> holder;
  eng::RefPtr<StageScene> stage;
};

bool refuse(benchmark::State& state, const BusyStage& busy) {
  if (busy.getProblem().empty()) return false;
  setUpFailed = true;
  state.SkipWithError(("the frame is not the game's: " + busy.getProblem()).c_str());
  return true;
}

void BM_StageSimulation(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)), 640, 1136);
  if (refuse(state, busy)) return;
  for (auto _ : state) {
    if (busy.dueForRenewal()) {
      state.PauseTiming();
      busy.renew();
      state.ResumeTiming();
    }
    busy.step();
  }
}

// Args: enemy bullets, frame width, frame height, drawing threads (0: chosen frame by frame, as
// the game does; the count shown is the last frame's).
void BM_StageDrawing(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)));
  if (refuse(state, busy)) return;
  if (state.range(3) > 0) busy.getRasterizer()->setDrawingThreads(static_cast<int>(state.range(3)));
  for (auto _ : state) busy.draw();
  state.counters["threads"] = busy.getRasterizer()->getThreadsInUse();
}

// Launched in a 578 x 1026 window (a 1920 x 1080 desktop's fit), then full screen on that
// desktop: the design drawn at 1080 / 1136 between bands.
void BM_StageDrawingFullScreen(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)), 578, 1026, Target::Offscreen,
                 eng::Size(1920, 1080));
  if (refuse(state, busy)) return;
  for (auto _ : state) busy.draw();
}

// A real window without a GPU (run it under a display such as Xvfb): drawing and showing a
// frame. Args: enemy bullets, window width, window height (shrunk to fit the display).
void BM_StageWindow(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)), Target::Window);
  if (busy.hasNoWindow()) {
    state.SkipWithError("no display for a window");
    return;
  }
  if (refuse(state, busy)) return;
  const eng::Size frame = eng::Director::getInstance()->getFrameSize();
  state.SetLabel(std::string(busy.getBackend()->getName()) + " " +
                 std::to_string(static_cast<int>(frame.width)) + "x" +
                 std::to_string(static_cast<int>(frame.height)));
  for (auto _ : state) busy.draw();
}

// The scene of the reference pair: `count` blended 32 x 32 bullets (the game's first bullet
// picture at the game's scale) over a black 640 x 1136 frame, at places spread as the stage's
// enemy bullets are (top-left corners in frame pixels).
std::vector<SDL_Rect> referencePlaces(int count) {
  std::vector<SDL_Rect> places;
  for (int i = 0; i < count; ++i) {
    const SDL_Point at = bulletOffset(i);
    places.push_back(SDL_Rect{4 + at.x, 280 + at.y, BULLET_PIXELS, BULLET_PIXELS});
  }
  return places;
}

// The bullet picture of the reference pair, or a failed run.
eng::RefPtr<eng::Texture> referencePicture(benchmark::State& state) {
  eng::LogCapture log(false);
  eng::FileUtils::getInstance()->setSearchPaths(GameApplication::resourceFolders());
  eng::RefPtr<eng::Texture> picture(eng::TextureCache::getInstance()->addImage(ENEMY_BULLETS[0]));
  if (!picture) {
    setUpFailed = true;
    state.SkipWithError("the bullet picture is missing");
  }
  return picture;
}

// SDL's own software renderer drawing the reference scene: the picture scaled to 32 x 32 once,
// beforehand, then blended at every place.
class SdlScene {
 public:
  SdlScene(eng::Texture* picture, int count) : places(referencePlaces(count)) {
    frame = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    sprite = SDL_CreateRGBSurfaceWithFormat(0, BULLET_PIXELS, BULLET_PIXELS, 32,
                                            SDL_PIXELFORMAT_ARGB8888);
    renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer || !sprite) {
      problem = SDL_GetError();
      return;
    }
    SDL_SetSurfaceBlendMode(picture->getSurface(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture->getSurface(), nullptr, sprite, nullptr);
    texture = SDL_CreateTextureFromSurface(renderer, sprite);
    if (!texture) problem = SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~SdlScene() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (sprite) SDL_FreeSurface(sprite);
    if (frame) SDL_FreeSurface(frame);
  }
  SdlScene(const SdlScene&) = delete;
  SdlScene& operator=(const SdlScene&) = delete;

  // Empty when the renderer was made.
  const std::string& getProblem() const { return problem; }
  const SDL_Surface* getFrame() const { return frame; }

  void draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const SDL_Rect& place : places) SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_RenderFlush(renderer);
  }

 private:
  std::vector<SDL_Rect> places;
  SDL_Surface* frame = nullptr;
  SDL_Surface* sprite = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string problem;
};

void BM_SdlReference(benchmark::State& state) {
  eng::RefPtr<eng::Texture> picture = referencePicture(state);
  if (!picture) return;
  SdlScene scene(picture.get(), static_cast<int>(state.range(0)));
  if (!scene.getProblem().empty()) {
    setUpFailed = true;
    state.SkipWithError(scene.getProblem().c_str());
    return;
  }
  for (auto _ : state) scene.draw();
}

// Pixels whose colour differs between two frames of the same size (alpha aside: SDL's renderer
// leaves it to the frame's format).
long differingColours(const SDL_Surface* a, const SDL_Surface* b) {
  long count = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rowB =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < a->w; ++x) count += ((rowA[x] ^ rowB[x]) & 0x00FFFFFFu) != 0;
  }
  return count;
}

// Our rasterizer drawing the reference scene: the 8 x 8 picture magnified to 32 x 32 as the game
// draws its bullets, one sprite a call, at the same places. The frame must come out as SDL's, or
// the pair would not compare like with like. Args: bullets, drawing threads.
void BM_BulletsOnly(benchmark::State& state) {
  eng::RefPtr<eng::Texture> picture = referencePicture(state);
  if (!picture) return;
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<eng::SoftwareRenderBackend> backend =
      eng::SoftwareRenderBackend::create(640, 1136);
  SdlScene reference(picture.get(), count);
  if (!backend || !reference.getProblem().empty()) {
    setUpFailed = true;
    state.SkipWithError("no frame to draw into");
    return;
  }
  backend->setDrawingThreads(static_cast<int>(state.range(1)));
  state.counters["threads"] = backend->getDrawingThreads();
  std::vector<eng::Vertex> quads;
  for (const SDL_Rect& place : referencePlaces(count)) {
    const float left = static_cast<float>(place.x), top = static_cast<float>(place.y);
    const float right = left + static_cast<float>(place.w),
                bottom = top + static_cast<float>(place.h);
    const eng::Color4B white = eng::Color4B::WHITE;
    // The Renderer's two triangles of an unturned sprite.
    const eng::Vertex bl{left, bottom, white, 0, 1}, br{right, bottom, white, 1, 1},
        tl{left, top, white, 0, 0}, tr{right, top, white, 1, 0};
    quads.insert(quads.end(), {bl, br, tl, br, tr, tl});
  }
  auto draw = [&] {
    backend->beginFrame(eng::Color4B::BLACK);
    for (size_t i = 0; i < quads.size(); i += 6)
      backend->drawTriangles(picture.get(), true, &quads[i], 6);
    backend->endFrame();
  };
  draw();
  reference.draw();
  const long differing = differingColours(backend->getSurface(), reference.getFrame());
  if (differing != 0) {
    setUpFailed = true;
    state.SkipWithError(
        ("our frame differs from SDL's in " + std::to_string(differing) + " pixels").c_str());
    return;
  }
  for (auto _ : state) draw();
}

// The finished stage frame scaled once into a window that is not the design size, as a window
// without a GPU shows it, on one thread. Args: window width, height (the frame fits its width),
// and whether rows go eight pixels at a time (0: one at a time, the reference). Both ways must
// give the same bytes.
void BM_FrameScale(benchmark::State& state) {
  BusyStage busy(1000, 640, 1136);
  if (refuse(state, busy)) return;
  const SDL_Surface* frame = busy.getRasterizer()->getSurface();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const int scaledH = static_cast<int>(std::lround(1136.0 * w / 640));
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  eng::FrameScaler scaler;
  auto scale = [&](SDL_Surface* into) {
    scaler.scale(frame, into, 0, (h - scaledH) / 2, w, scaledH, nullptr);
  };
  bool drawn = false;
  for (int y = 0; frame && y < frame->h && !drawn; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                        y * frame->pitch);
    for (int x = 0; x < frame->w && !drawn; ++x) drawn = (row[x] & 0x00FFFFFFu) != 0;
  }
  if (!drawn || !plain || !target || !eng::FrameScaler::canScale(frame, target)) {
    if (plain) SDL_FreeSurface(plain);
    if (target) SDL_FreeSurface(target);
    setUpFailed = true;
    state.SkipWithError("no drawn frame to scale");
    return;
  }
  eng::FrameScaler::setVectorSampling(false);
  scale(plain);
  eng::FrameScaler::setVectorSampling(state.range(2) != 0);
  scale(target);
  const long differing = differingColours(plain, target);
  if (differing == 0) {
    for (auto _ : state) scale(target);
  } else {
    setUpFailed = true;
    state.SkipWithError(
        ("the scaled frames differ in " + std::to_string(differing) + " pixels").c_str());
  }
  eng::FrameScaler::setVectorSampling(true);
  SDL_FreeSurface(plain);
  SDL_FreeSurface(target);
}

// Prints as usual and keeps each case's median for the closing comparison.
class ComparingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.aggregate_name != "median") continue;
      medians[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf(
        "\nBullets only, 640x1136, the same scene drawn by ours and by SDL's software renderer,\n"
        "one thread each, with ours on 8 threads and the whole stage frame beside (median ms):\n");
    for (int bullets : {100, 1000, 5000, 20000}) {
      const std::string n = std::to_string(bullets);
      const double ours = median("BM_BulletsOnly/" + n + "/1");
      const double sdl = median("BM_SdlReference/" + n);
      if (ours <= 0 || sdl <= 0) continue;
      std::printf("  %5d bullets: ours %7.3f, SDL %7.3f, ours / SDL = %.2f", bullets, ours, sdl,
                  ours / sdl);
      const double eight = median("BM_BulletsOnly/" + n + "/8");
      if (eight > 0) std::printf("; ours on 8 threads %7.3f (%.1fx)", eight, ours / eight);
      std::printf("\n");
      const double stage = median("BM_StageDrawing/" + n + "/640/1136/1");
      const double stageEight = median("BM_StageDrawing/" + n + "/640/1136/8");
      if (stage > 0) {
        std::printf("                 stage frame %7.3f", stage);
        if (stageEight > 0)
          std::printf(", on 8 threads %7.3f (%.1fx)", stageEight, stage / stageEight);
        std::printf("\n");
      }
    }
    std::printf(
        "\nThe stage frame scaled once into a window, one thread, eight pixels at a time against\n"
        "one at a time (median ms):\n");
    for (const char* size : {"578/1026", "1080/1920"}) {
      const double one = median(std::string("BM_FrameScale/") + size + "/0");
      const double eight = median(std::string("BM_FrameScale/") + size + "/1");
      if (one <= 0 || eight <= 0) continue;
      std::printf("  %9s: one at a time %7.3f, eight %7.3f, eight / one = %.2f\n", size, one, eight,
                  eight / one);
    }
  }

 private:
  double median(const std::string& name) const {
    auto found = medians.find(name);
    return found == medians.end() ? 0 : found->second;
  }

  std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(BM_StageSimulation)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StageDrawing)
    ->Args({100, 640, 1136, 0})
    ->Args({100, 640, 1136, 1})
    ->Args({1000, 640, 1136, 0})
    ->Args({5000, 640, 1136, 0})
    ->Args({5000, 640, 1136, 1})
    ->Args({5000, 640, 1136, 2})
    ->Args({5000, 640, 1136, 4})
    ->Args({5000, 640, 1136, 8})
    ->Args({20000, 640, 1136, 1})
    ->Args({20000, 640, 1136, 8})
    // The window shrunk to fit a 1920 x 1080 desktop.
    ->Args({5000, 578, 1026, 0})
    ->Args({5000, 578, 1026, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StageDrawingFullScreen)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StageWindow)
    ->Args({100, 640, 1136})
    ->Args({5000, 640, 1136})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SdlReference)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BulletsOnly)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({5000, 8})
    ->Args({20000, 1})
    ->Args({20000, 8})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_FrameScale)
    ->Args({578, 1026, 0})
    ->Args({578, 1026, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ComparingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (setUpFailed) {
    std::fprintf(stderr, "StageBench: a frame could not be set up as the game draws it\n");
    return 1;
  }
  return 0;
}
