// One frame of a busy stage: the stage's own per-frame step (simulation) and the drawing of its
// scene graph, measured apart, with 100, 1000 and 5000 enemy bullets and 200 player bullets on
// screen. Reported as nanoseconds per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/StageObject.h"

namespace {

constexpr int PLAYER_BULLETS = 200;
constexpr int ENEMIES = 10;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int RENEW_EVERY = 1000;

// An enemy that stands still and refuses every hit, so the player bullets stay in play.
class BenchEnemy : public StageObject {
 public:
  static BenchEnemy* create(eng::Vec2 at) { return eng::createAutoreleased<BenchEnemy>(at); }
  bool init(eng::Vec2 at) {
    if (!eng::Node::init()) return false;
    setPosition(at);
    setContentSize(eng::Size{96.0f, 96.0f});
    return true;
  }
  bool exe() override { return false; }
  bool addDamage(int) override { return false; }
};

// A stage over a scratch save with a fixed number of bullets kept on screen.
class BusyStage {
 public:
  explicit BusyStage(int enemyBullets) : target(enemyBullets) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hvbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dataDir = pattern;
    eng::SettingsStore::closeInstance();
    eng::FileUtils::getInstance()->setDataDir(dataDir);
    eng::Director::getInstance()->setDesignResolution(640, 1136,
                                                      eng::ResolutionPolicy::FixedHeight);
    holder = eng::Scene::create();
    stage = StageScene::create();
    holder->addChild(stage.get());
    const eng::Rect w = GameData::getInstance()->getWindowSize();
    for (int i = 0; i < ENEMIES; ++i) {
      stage->addEnemy(BenchEnemy::create(
          eng::Vec2{w.getMinX() + 32.0f + 64.0f * static_cast<float>(i), w.getMaxY() - 60.0f}));
    }
    refill();
  }

  ~BusyStage() {
    renderer.reset();
    holder = nullptr;
    stage = nullptr;
    eng::Director::getInstance()->reset();
    eng::SettingsStore::closeInstance();
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
  }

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
      Bullet* b = makeBullet(w, i, 97);
      stage->getGameLayer()->addChild(b, 4);
      enemy.pushBack(b);
    }
    stage->setEnemyBullets(enemy);
    for (int i = static_cast<int>(stage->getMineBullets().size()); i < PLAYER_BULLETS; ++i) {
      Bullet* b = makeBullet(w, i, 13);
      b->setBulletType(Bullet::MINE_SHOT);
      stage->addMineBullet(b);
    }
    eng::Director::getInstance()->stepFrame();  // drains the autorelease pool
  }

  void step() { stage->update(FRAME); }

  // Draws the whole scene into an offscreen frame of the design size.
  void draw() {
    if (!renderer) {
      renderer = std::make_unique<eng::Renderer>(eng::SoftwareRenderBackend::create(640, 1136));
      eng::AffineTransform view;
      view.d = -1.0f;
      view.ty = 1136.0f;
      renderer->setViewTransform(view);
    }
    renderer->beginFrame(eng::Color4B::BLACK);
    holder->visit(renderer.get(), eng::AffineTransform::IDENTITY, 255, eng::Color3B::WHITE);
    renderer->endFrame();
  }

 private:
  Bullet* makeBullet(const eng::Rect& w, int i, int stride) {
    const float x = w.getMinX() + 20.0f + static_cast<float>((i * stride) % 600);
    const float y = w.getMidY() + static_cast<float>((i * 7) % 300);
    Bullet* b =
        Bullet::create(eng::Sprite::create(), eng::Vec2{x, y}, 0.0f, 0.0f, 1.0f, 1, stage.get());
    b->getSprite()->setTextureRect(eng::Rect{0.0f, 0.0f, 4.0f, 4.0f});
    b->setContentSize(eng::Size{16.0f, 16.0f});
    return b;
  }

  int target;
  int frames = 0;
  std::string dataDir;
  std::unique_ptr<eng::Renderer> renderer;
  eng::RefPtr<eng::Scene> holder;
  eng::RefPtr<StageScene> stage;
};

void BM_StageStepSimulation(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (busy.dueForRenewal()) {
      state.PauseTiming();
      busy.renew();
      state.ResumeTiming();
    }
    busy.step();
  }
  state.counters["enemy_bullets"] = static_cast<double>(state.range(0));
}

void BM_StageStepDrawing(benchmark::State& state) {
  BusyStage busy(static_cast<int>(state.range(0)));
  for (auto _ : state) busy.draw();
  state.counters["enemy_bullets"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_StageStepSimulation)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_StageStepDrawing)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
