// Shared set-up of the engine tests: a fresh Director and an empty autorelease pool before and
// after each test, helpers to run a scene frame by frame, and an offscreen frame to draw it into.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace hvtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Director::getInstance()->reset(); }
  void TearDown() override {
    eng::Director::getInstance()->reset();
    frame.reset();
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

  // The Director shows an offscreen frame of that size (a resize when one is shown already).
  void useFrame(const eng::Size& size) {
    if (!frame) {
      frame = eng::OffscreenView::create(size);
      ASSERT_NE(frame, nullptr);
    } else {
      ASSERT_TRUE(frame->resize(size));
    }
    eng::Director::getInstance()->setView(frame.get());
  }
  // Draws the running scene into the frame (640 x 1136 unless useFrame said otherwise).
  void drawFrame() {
    if (!frame) useFrame(eng::Size(640, 1136));
    eng::Director::getInstance()->drawScene(frame->getRenderer());
  }
  // Draws and saves the frame as a PNG file; false when it could not be saved.
  bool saveFrame(const std::string& path) {
    drawFrame();
    return frameBackend()->saveFrame(path);
  }
  eng::RenderBackend* frameBackend() const { return frame->getRenderer().getBackend(); }

 private:
  std::unique_ptr<eng::OffscreenView> frame;
};

}  // namespace hvtest
