#include "menus/MenuScene.h"

#include "engine/Scene.h"

// Stand-in until the menus are built: an empty scene to leave the stage for.

eng::Scene* MenuScene::createScene() {
  return eng::Scene::create();
}
