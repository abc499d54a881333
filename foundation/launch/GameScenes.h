#pragma once

class SceneRegistry;

// The scenes of every game folder, entered in the scene registry by the native start before the
// first scene runs, and by the test fixtures the same way. It lives at the top of the game, the
// one place that sees every folder.
class GameScenes {
 public:
  static void registerAll(SceneRegistry& registry);
};
