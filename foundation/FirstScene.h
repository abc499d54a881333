#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}

// Which scene the launch runs first: the splash scene, or, for development and scenario runs,
// another one picked by name (the launcher's --first-scene). The names are those of the scene
// registry, which the native start fills before it asks; "" names the splash scene.
class FirstScene {
 public:
  static bool isKnown(const std::string& name);
  static std::vector<std::string> names();
  // Picks the scene the next create() builds; false and a log line for an unknown name.
  static bool select(const std::string& name);
  static const std::string& selected();

  static eng::Scene* create();
  static eng::Scene* create(const std::string& name);
};
