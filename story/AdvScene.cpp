/*
 * Runs the opening script as a scene: init builds the interpreter layer and starts the per-frame
 * tick, and update forwards each tick until advUpdate returns false, then hands over to the stage.
 */
#include "story/AdvScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/SceneRegistry.h"
#include "story/AdvLayer.h"

eng::Scene* AdvScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  AdvScene* layer = AdvScene::create();
  if (layer != nullptr) scene->addChild(layer);
  return scene;
}

AdvScene* AdvScene::create() {
  return eng::createAutoreleased<AdvScene>();
}

bool AdvScene::init() {
  if (!BaseScene::init()) return false;
  advLayer = AdvLayer::create(OPENING_SCRIPT);
  // A missing interpreter fails init here, so update can use advLayer without a check.
  if (advLayer == nullptr) return false;
  addChild(advLayer, 0);
  scheduleUpdate();
  return true;
}

void AdvScene::update(float dt) {
  if (advLayer->advUpdate(dt)) return;
  // The stage comes in at the end of this frame; this step does not run again.
  unscheduleUpdate();
  advLayer->setData();
  SceneRegistry::getInstance()->replaceScene(SceneRegistry::STAGE);
}

void AdvScene::back() {
  eng::logf("AdvScene", "advScene back");
}
