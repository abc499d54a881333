// Test fixture for anything that takes touches or keys: a fresh Director running an empty scene
// on a headless 320 x 568 window with the 640 x 1136 design frame (so window pixels are half
// design points), and the Director's input dispatcher emptied.
#pragma once

#include <gtest/gtest.h>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Director* director = Director::getInstance();
    director->reset();
    director->setHeadless(true);
    director->setHeadlessFrameSize(Size(320, 568));
    director->setDesignResolution(640, 1136, ResolutionPolicy::FixedHeight);
    dispatcher()->reset();
    scene_ = Scene::create();
    director->runWithScene(scene_);
  }
  void TearDown() override {
    dispatcher()->reset();
    Director::getInstance()->reset();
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
  void runFrames(size_t count) {
    for (size_t i = 0; i < count; ++i) Director::getInstance()->stepFrame();
  }

 private:
  Scene* scene_ = nullptr;
};

}  // namespace eng
