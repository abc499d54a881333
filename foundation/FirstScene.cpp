#include "foundation/FirstScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "menus/MenuScene.h"
#include "menus/SplashScene.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"

namespace {

struct Entry {
  const char* name;
  FirstScene::Factory factory;
};

const Entry kScenes[] = {
    {"splash", &SplashScene::createScene},
    {"menu", &MenuScene::createScene},
    {"stage", &StageScene::createScene},
    {"adv", &AdvScene::createScene},
};

std::string& selectedName() {
  static std::string name = "splash";
  return name;
}

const Entry* find(const std::string& name) {
  const std::string& key = name.empty() ? "splash" : name;
  for (const Entry& entry : kScenes) {
    if (key == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

bool FirstScene::isKnown(const std::string& name) {
  return find(name) != nullptr;
}

std::vector<std::string> FirstScene::names() {
  std::vector<std::string> all;
  for (const Entry& entry : kScenes) all.emplace_back(entry.name);
  return all;
}

bool FirstScene::select(const std::string& name) {
  if (!isKnown(name)) {
    eng::logf("FirstScene", "unknown first scene \"%s\"", name.c_str());
    return false;
  }
  selectedName() = name.empty() ? "splash" : name;
  return true;
}

const std::string& FirstScene::selected() {
  return selectedName();
}

eng::Scene* FirstScene::create() {
  return create(selected());
}

eng::Scene* FirstScene::create(const std::string& name) {
  const Entry* entry = find(name);
  if (entry == nullptr) {
    eng::logf("FirstScene", "unknown first scene \"%s\"; running the splash scene", name.c_str());
    entry = find("splash");
  }
  return entry->factory();
}
