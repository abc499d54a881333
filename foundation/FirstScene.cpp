/*
 * Keeps the chosen scene name in one function-local static that starts as the splash scene, and
 * leaves lookup and building to the scene registry. Selection has to come after the registry is
 * filled, since a name it does not hold yet is refused.
 */
#include "foundation/FirstScene.h"

#include "engine/core/Log.h"
#include "foundation/SceneRegistry.h"

namespace {

std::string& selectedName() {
  static std::string name = SceneRegistry::SPLASH;
  return name;
}

std::string canonical(const std::string& name) {
  return name.empty() ? SceneRegistry::SPLASH : name;
}

}  // namespace

bool FirstScene::isKnown(const std::string& name) {
  return SceneRegistry::getInstance()->has(canonical(name));
}

std::vector<std::string> FirstScene::names() {
  return SceneRegistry::getInstance()->names();
}

bool FirstScene::select(const std::string& name) {
  if (!isKnown(name)) {
    eng::logf("FirstScene", "unknown first scene \"%s\"", name.c_str());
    // The earlier choice stays in force.
    return false;
  }
  selectedName() = canonical(name);
  return true;
}

const std::string& FirstScene::selected() {
  return selectedName();
}

eng::Scene* FirstScene::create() {
  return create(selected());
}

eng::Scene* FirstScene::create(const std::string& name) {
  if (!isKnown(name)) {
    eng::logf("FirstScene", "unknown first scene \"%s\"; running the splash scene", name.c_str());
    // Falls back for this call alone; the selected name is untouched.
    return SceneRegistry::getInstance()->create(SceneRegistry::SPLASH);
  }
  return SceneRegistry::getInstance()->create(canonical(name));
}
