// Base of the game's application object: the engine calls its four handlers (context attributes
// before the window exists, launch, background, foreground) and run() drives the frame loop.
// One instance per process, reachable through getInstance(); the creator owns it.
#pragma once

#include "engine/app/RunConfig.h"

namespace eng {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The most recently constructed application, or nullptr.
  static Application* getInstance();

  // Runs before the window is created; hand ContextAttributes to the FrameLoop here.
  virtual void initContextAttributes() {}
  // Runs once when the engine has started; false ends run() at once.
  virtual bool onLaunch() = 0;
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}

  // Starts the engine (headless or with a window when config.headless is false and the launch
  // opens one), calls the handlers and runs the FrameLoop until quit or the frame limit, then
  // closes the sound device and resets the loop. Returns the process exit code: 0 normally, 1
  // when the launch failed or a screenshot could not be saved.
  int run(const RunConfig& config);

 private:
  static Application* instance;
};

}  // namespace eng
