#include "menus/SplashScene.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "menus/MenuScene.h"
#include "ranking/NetworkData.h"

eng::Scene* SplashScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  SplashScene* splash = SplashScene::create();
  if (scene != nullptr && splash != nullptr) scene->addChild(splash);
  return scene;
}

SplashScene* SplashScene::create() {
  return eng::createAutoreleased<SplashScene>();
}

bool SplashScene::init() {
  // Not the base scene's set-up: no side banner, no back key during the splash.
  if (!eng::Layer::init()) return false;
  stageListDone = false;

  eng::Sprite* page = eng::Sprite::create();
  if (page != nullptr) {
    page->setTextureRect(eng::Rect(0, 0, 640, 1136));
    page->setColor(eng::Color3B(255, 255, 255));
    page->setPosition(ViewPoint::center(0, 0));
    addChild(page);
  }
  eng::Sprite* splash = eng::Sprite::create("splash.png");
  if (splash != nullptr) {
    splash->setPosition(ViewPoint::center(0, 0));
    addChild(splash);
  }

  // The ranking client keeps this callback after calling it; the splash may be long gone by
  // the time another stage-list reply arrives.
  eng::WeakRef<SplashScene> self(this);
  NetworkData::getInstance()->getVisibleStage([self] {
    if (SplashScene* splashScene = self.get()) splashScene->stageListDone = true;
  });
  scheduleUpdate();
  return true;
}

void SplashScene::update(float) {
  if (!stageListDone) return;
  eng::Scene* menu = MenuScene::createScene();
  if (menu == nullptr) {
    eng::logf("menu", "menu scene could not be built; the splash stays");
    return;
  }
  eng::logf("menu", "ファイルDL終わり メニューに移動");
  unscheduleUpdate();
  eng::Director::getInstance()->replaceScene(menu);
}

void SplashScene::back() {}
