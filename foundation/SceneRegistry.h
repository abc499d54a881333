#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}

// Scenes by name, for a switch to a scene of another game folder: the stage and its result
// screen return to the menus, the opening story hands over to the stage, the selection page
// starts either, the launch runs the first scene. The folders are libraries built bottom-up, so
// a lower one cannot name a scene class above it; the native start fills this table with every
// such scene before the first scene runs, and a switch asks for its scene by name. No scene is
// handed anything: each reads what it needs from the save data. One table for the process.
class SceneRegistry {
 public:
  using Factory = eng::Scene* (*)();

  // The names the game's switches use; the launcher's --first-scene takes the same.
  static constexpr const char* SPLASH = "splash";
  static constexpr const char* MENU = "menu";
  static constexpr const char* STAGE = "stage";
  static constexpr const char* ADV = "adv";

  static SceneRegistry* getInstance();

  // Adds the factory of a name, or replaces it: filling the table again changes nothing.
  void add(const std::string& name, Factory factory);
  bool has(const std::string& name) const;
  // In the order they were first added.
  std::vector<std::string> names() const;

  // A new scene from the factory of that name (null when it could not be built); null and a log
  // line for a name without one.
  eng::Scene* create(const std::string& name) const;
  // Replaces the running scene with a new one of that name at the end of the frame. False when
  // there is none to switch to: the running scene stays.
  bool replaceScene(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    Factory factory;
  };
  const Entry* find(const std::string& name) const;

  std::vector<Entry> entries;
};
