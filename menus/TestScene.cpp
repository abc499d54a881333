/*
 * Lays a white page over the base scene's set-up and listens for touches, whose handlers are
 * empty.
 */
#include "menus/TestScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "menus/SceneTouches.h"

eng::Scene* TestScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  TestScene* test = TestScene::create();
  if (scene != nullptr && test != nullptr) scene->addChild(test);
  return scene;
}

TestScene* TestScene::create() {
  return eng::createAutoreleased<TestScene>();
}

bool TestScene::init() {
  if (!BaseScene::init()) return false;
  eng::Sprite* page = eng::Sprite::create();
  if (page != nullptr) {
    // The sprite is created without a picture, so this rectangle gives it the area that the colour
    // fills.
    page->setTextureRect(eng::Rect(0, 0, 640, 1136));
    page->setPosition(ViewPoint::center(0, 0));
    page->setColor(eng::Color3B(255, 255, 255));
    addChild(page);
  }
  SceneTouches::listen(this);
  return true;
}

void TestScene::back() {
  // Only logs, so the back key leaves the scene in place.
  eng::logf("menu", "TestScene back");
}

bool TestScene::onTouchBegan(eng::Touch*, eng::Event*) {
  return true;
}
void TestScene::onTouchMoved(eng::Touch*, eng::Event*) {}
void TestScene::onTouchEnded(eng::Touch*, eng::Event*) {}
void TestScene::onTouchCancelled(eng::Touch*, eng::Event*) {}
