#pragma once

namespace eng {
class Scene;
}

// The menu scene; createScene() builds a new one on its title page.
class MenuScene {
 public:
  static eng::Scene* createScene();
};
