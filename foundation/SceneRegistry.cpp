/*
 * Maps names to factory functions in a small list searched from front to back. Lookup, building
 * and switching all go through the same private search, so they agree on which names count as
 * registered.
 */
#include "foundation/SceneRegistry.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
const char* kTag = "SceneRegistry";
}

SceneRegistry* SceneRegistry::getInstance() {
  static SceneRegistry registry;
  return &registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
  for (Entry& entry : entries) {
    if (entry.name == name) {
      // Replacing in place keeps the name's position in the list and keeps names unique, so the
      // search has one candidate at most.
      entry.factory = factory;
      return;
    }
  }
  entries.push_back({name, factory});
}

bool SceneRegistry::has(const std::string& name) const {
  return find(name) != nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
  std::vector<std::string> all;
  for (const Entry& entry : entries) {
    if (entry.factory != nullptr) all.push_back(entry.name);
  }
  return all;
}

const SceneRegistry::Entry* SceneRegistry::find(const std::string& name) const {
  for (const Entry& entry : entries) {
    // An entry with a null factory counts as unregistered, so create() can call the factory it
    // gets without a check. The returned pointer aims into the vector and is valid only until an
    // add() that grows it.
    if (entry.name == name && entry.factory != nullptr) return &entry;
  }
  return nullptr;
}

eng::Scene* SceneRegistry::create(const std::string& name) const {
  const Entry* entry = find(name);
  if (entry == nullptr) {
    eng::logAt(eng::LogLevel::Warning, kTag, "no scene is registered as \"%s\"", name.c_str());
    return nullptr;
  }
  return entry->factory();
}

bool SceneRegistry::replaceScene(const std::string& name) const {
  // The new scene is built before the director is asked to switch, so a failure leaves the running
  // scene untouched.
  eng::Scene* scene = create(name);
  if (scene == nullptr) return false;
  eng::Director::getInstance()->replaceScene(scene);
  return true;
}
