// Test fixture for anything that takes touches or keys: a fresh Director running an empty scene
// on an offscreen 320 x 568 frame with the 640 x 1136 design frame (so window pixels are half
// design points), and the Director's input dispatcher emptied.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputDispatcher.h"
#include "engine/render/OffscreenView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director* director = Director::getInstance();
    director->reset();
    useFrame(Size(320, 568));
    director->setDesignResolution(640, 1136, ResolutionPolicy::FixedHeight);
    dispatcher()->reset();
    scene_ = Scene::create();
    director->runWithScene(scene_);
  }
  void TearDown() override {
    dispatcher()->reset();
    Director::getInstance()->reset();
    frame.reset();
  }

 public:
  // Public so that tables of cases can arrange a fixture through a reference.
  Scene* scene() const { return scene_; }
  InputDispatcher* dispatcher() const { return InputDispatcher::getInstance(); }
  Node* addNode(Node* parent, int z) {
    Node* node = Node::create();
    parent->addChild(node, z);
    return node;
  }
  // Frames as the frame loop steps them: the frame's input, then the scenes' logic.
  void runFrames(size_t count) {
    Director* director = Director::getInstance();
    for (size_t i = 0; i < count; ++i) {
      dispatcher()->processFrame(nextFrame());
      director->stepFrame();
    }
  }
  // The number of the next frame stepped.
  static uint64_t nextFrame() { return Director::getInstance()->getFrameCount() + 1; }
  // The Director shows an offscreen frame of that size (a window of that size, to the input).
  void useFrame(Size size) {
    frame = OffscreenView::create(size);
    Director::getInstance()->setView(frame.get());
  }

 private:
  std::unique_ptr<OffscreenView> frame;
  Scene* scene_ = nullptr;
};

}  // namespace eng
