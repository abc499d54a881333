#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Geometry.h"
#include "engine/scene/ResolutionPolicy.h"

// The application object: the engine runs its four handlers. The launch handler fixes the
// window, frame rate, design resolution and resource search paths, starts the analytics,
// creates the save data and runs the first scene. Created once by the native start function.
class GameApplication : public eng::Application {
 public:
  struct DesignResolution {
    eng::Size size;
    eng::ResolutionPolicy policy;
  };

  GameApplication();
  ~GameApplication() override;

  void initContextAttributes() override;
  bool onLaunch() override;
  void onEnterBackground() override;
  void onEnterForeground() override;

  // Screens up to 1.65 : 1 keep the height 1136; taller ones keep the width 640.
  static DesignResolution chooseDesignResolution(eng::Size frameSize);
  // The resource folders the launch adds to the search paths, in search order.
  static const std::vector<std::string>& resourceFolders();

  static constexpr const char* WINDOW_TITLE = "Halvoreen";
};
