// Engine throughput: drawing N sprites through the headless software backend, and stepping N
// nodes that each run a timed action. Reports nanoseconds per sprite (or node) per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/actions/Actions.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Measures two per-item costs that share one pattern: build n items in a fresh 640 x 1136 scene,
// empty the autorelease pool, then time whole frames by hand and divide by frames and n. The
// drawing case calls the renderer directly and so leaves out the frame loop's step, while the
// action case times that step alone. Both work on the process-wide FrameLoop and Director, hence
// the reset before and after each case.
eng::Scene* freshScene() {
  eng::Director* director = eng::Director::getInstance();
  eng::FrameLoop::getInstance()->reset();
  eng::FrameLoop::getInstance()->setHeadless(true);
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(eng::Size(640, 1136));
  // The design size equals the frame size, so one design unit is one pixel.
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedWidth);
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  return scene;
}

// Bullet-sized pixel-art sprites spread over the play window, turned and scaled by 4.
void drawSprites(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::Scene* scene = freshScene();
  eng::Texture* texture = eng::Texture::createSolid(4, 4, eng::Color4B(255, 200, 100, 255));
  texture->setFilter(eng::TextureFilter::Nearest);
  for (int i = 0; i < n; ++i) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    // Sprite 20 lands at 740 % 640 = 100, 1820 % 1136 = 684; the pair of remainders first repeats
    // after 45,440 sprites, so no two here share a place.
    sprite->setPosition(static_cast<float>((i * 37) % 640), static_cast<float>((i * 91) % 1136));
    sprite->setScale(4);
    sprite->setRotation(static_cast<float>(i % 360));
    scene->addChild(sprite);
  }
  eng::AutoreleasePool::getInstance()->drain();
  eng::Renderer* renderer = nullptr;
  eng::FrameLoop::getInstance()->saveScreenshot("/dev/null");  // creates the surface
  renderer = (&eng::FrameLoop::getInstance()->ensureView()->getRenderer());
  double nanoseconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
    scene->visit(renderer, eng::AffineTransform::IDENTITY, 255, eng::Color3B::WHITE);
    renderer->endFrame();
    nanoseconds +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  // For example, 50 frames of 1,000 sprites in 100 ms give 100,000,000 / 50,000 = 2,000 ns.
  state.counters["ns_per_sprite"] = nanoseconds / (static_cast<double>(state.iterations()) * n);
  eng::FrameLoop::getInstance()->reset();
}

// Every node runs an endless move-and-fade loop; one frame steps actions, updates and pool.
void stepActions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::Scene* scene = freshScene();
  for (int i = 0; i < n; ++i) {
    eng::Node* node = eng::Node::create();
    scene->addChild(node);
    // One round lasts 0.5 + 0.5 + 0.25 = 1.25 s and undoes its own move and fade, so nodes don't
    // drift however many frames run.
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(10, 0)), eng::FadeOut::create(0.5f)),
        eng::MoveBy::create(0.5f, eng::Vec2(-10, 0)), eng::FadeIn::create(0.25f))));
  }
  // Drained here so that the first timed step doesn't pay for the set-up's objects.
  eng::AutoreleasePool::getInstance()->drain();
  double nanoseconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    eng::FrameLoop::getInstance()->step();
    nanoseconds +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ns_per_node"] = nanoseconds / (static_cast<double>(state.iterations()) * n);
  eng::FrameLoop::getInstance()->reset();
}

// Two sizes ten times apart show whether the cost per item stays flat as n grows.
BENCHMARK(drawSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(stepActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it must stay outside the unnamed namespace.
BENCHMARK_MAIN();
