// Shared set-up of the engine tests: a fresh headless Director and an empty autorelease pool
// before and after each test, and helpers to run a scene frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace hvtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->setHeadless(true);
  }
  void TearDown() override {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->drain();
  }

  // A running scene to hang nodes on.
  eng::Scene* runScene() {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    return scene;
  }
  static void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::getInstance()->stepFrame();
  }
};

}  // namespace hvtest
