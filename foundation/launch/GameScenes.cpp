/*
 * Ties the four names used by scene switches to the functions that create those scenes; only
 * function pointers are stored, so registering builds no scene.
 */
#include "foundation/launch/GameScenes.h"

#include "foundation/SceneRegistry.h"
#include "menus/MenuScene.h"
#include "menus/SplashScene.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"

void GameScenes::registerAll(SceneRegistry& registry) {
  registry.add(SceneRegistry::SPLASH, &SplashScene::createScene);
  registry.add(SceneRegistry::MENU, &MenuScene::createScene);
  registry.add(SceneRegistry::STAGE, &StageScene::createScene);
  registry.add(SceneRegistry::ADV, &AdvScene::createScene);
}
