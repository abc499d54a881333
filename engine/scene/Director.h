// The frame loop's owner: the running scene, the renderer, the action manager, the scheduler and
// the design resolution. One per process (getInstance). Without a window it runs headless on an
// offscreen software surface and draws only frames that are to be saved.
//
// Frame order of stepFrame(), fixed: the input, start and reply hooks (FrameHooks: touches and
// keys, then the services' replies), then the action step, then node updates, then custom
// schedules, then a pending scene replacement, then drawing, then the commit and end hooks (the
// settings transaction), then the autorelease pool. Every step uses the fixed frame interval as
// its time, in a window as well as headless. The Director knows no service: each one registers
// its hooks when it is created.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ContextAttributes.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"

union SDL_Event;

namespace eng {

class ActionManager;
class Renderer;
class Scheduler;

class Director {
 public:
  static Director* getInstance();

  // Window. Until a view exists the Director draws to an offscreen frame of the headless frame
  // size. createWindow opens a real window, or, in headless mode or when no display is available
  // (with a log line), an offscreen view; either way hasWindow() is true afterwards.
  bool hasWindow() const { return viewCreated; }
  // Opens the window at the preferred frame size (640 x 1136 unless set).
  bool createWindow(const std::string& title) { return createWindow(title, preferredFrameSize); }
  bool createWindow(const std::string& title, const Size& frameSize);
  void setPreferredFrameSize(const Size& size) { preferredFrameSize = size; }
  const std::string& getWindowTitle() const { return windowTitle; }
  // Headless: no display, no GPU, fixed frame interval, drawing only for saved frames.
  void setHeadless(bool on) { headless = on; }
  bool isHeadless() const { return headless || !windowed; }
  void setContextAttributes(const ContextAttributes& attributes) { contextAttributes = attributes; }
  const ContextAttributes& getContextAttributes() const { return contextAttributes; }
  void setHeadlessFrameSize(const Size& size);
  // Window or offscreen size in pixels.
  Size getFrameSize() const { return frameSize; }

  // Design resolution: FixedHeight keeps the height and gives the width frame width / scale,
  // FixedWidth the other way round; the visible size is the result at origin (0, 0).
  void setDesignResolution(float width, float height, ResolutionPolicy policy);
  Size getWinSize() const { return designSize; }
  Size getVisibleSize() const { return designSize; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  ResolutionPolicy getResolutionPolicy() const { return policy; }
  // Design points to frame pixels.
  float getContentScale() const { return viewScale; }
  // Frame pixels (origin top-left, y down) to design points (origin bottom-left, y up).
  Vec2 convertFramePixelToDesign(const Vec2& pixel) const;

  void setFrameInterval(float seconds);
  float getFrameInterval() const { return frameInterval; }
  void setDisplayStats(bool on) { displayStats = on; }
  bool isDisplayStats() const { return displayStats; }

  // Scenes. runWithScene starts the first scene at once; replaceScene takes effect at the
  // pending-replacement point of the frame (the old scene's actions, schedules and listeners
  // end with it).
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene.get(); }
  Scene* getNextScene() const { return nextScene.get(); }

  // The frame loop. stopAnimation/startAnimation switch frame stepping off and on (the app going
  // to the background); stepFrame runs one frame regardless.
  void stopAnimation() { animating = false; }
  void startAnimation() { animating = true; }
  bool isAnimating() const { return animating; }
  void stepFrame();
  // Frames stepped so far.
  uint64_t getFrameCount() const { return frameCount; }
  // Asks the loop that runs the Director (Application::run) to end.
  void requestQuit() { quitRequested = true; }
  bool isQuitRequested() const { return quitRequested; }

  // Drawing. A headless Director draws only when asked: requestScreenshot draws the next frame at
  // its drawing point and saves it; saveScreenshot draws the current state now. Failures log.
  // Number of screenshots that could not be saved so far.
  int getScreenshotFailures() const { return screenshotFailures; }
  void requestScreenshot(const std::string& path);
  bool saveScreenshot(const std::string& path);
  Renderer* getRenderer() const { return renderer.get(); }
  void setClearColor(const Color4B& color) { clearColor = color; }

  ActionManager* getActionManager() const { return actionManager.get(); }
  Scheduler* getScheduler() const { return scheduler.get(); }
  // Raw window events (touch, mouse, keys) are handed to these handlers as they are polled.
  int addEventHandler(std::function<void(const SDL_Event&)> handler);
  void removeEventHandler(int id);
  // Polls the window's event queue: quits, background/foreground, and the event handlers.
  // Returns false once the window was closed.
  bool pollEvents();
  // Work that reset() does for the layers above the scene graph (the input layer forgets its
  // touches). Returns an id for removeResetHook().
  int addResetHook(std::function<void()> hook);
  void removeResetHook(int id);
  // Called by the Application for background and foreground changes.
  void setLifecycleHandlers(std::function<void()> onBackground, std::function<void()> onForeground);

  // Ends the running scene (with cleanup), drops a pending one and the screenshots, closes the
  // window, restores the default offscreen frame, design resolution and frame interval, runs the
  // reset hooks and drains the autorelease pool: a fresh start for tests and for the end
  // of a run. Hooks stay registered.
  void reset();

 private:
  Director();
  ~Director();
  void drawFrame();
  Renderer* ensureRenderer();
  void applyPendingScene();
  void updateViewTransform();

  bool windowed = false;
  bool viewCreated = false;
  bool headless = false;
  std::string windowTitle;
  ContextAttributes contextAttributes;
  Size frameSize = Size(640, 1136);
  Size preferredFrameSize = Size(640, 1136);
  Size designSize = Size(640, 1136);
  ResolutionPolicy policy = ResolutionPolicy::FixedHeight;
  float viewScale = 1;
  float frameInterval = 1.0f / 60.0f;
  bool displayStats = false;
  bool animating = true;
  bool quitRequested = false;
  uint64_t frameCount = 0;
  Color4B clearColor = Color4B(0, 0, 0, 255);

  RefPtr<Scene> runningScene;
  RefPtr<Scene> nextScene;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<ActionManager> actionManager;
  std::unique_ptr<Scheduler> scheduler;
  std::vector<std::string> pendingScreenshots;
  std::vector<std::pair<int, std::function<void()>>> resetHooks;
  std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> eventHandlers;
  int nextHookId = 1;
  std::function<void()> onBackground;
  std::function<void()> onForeground;
  double statsTime = 0;
  int statsFrames = 0;
  int screenshotFailures = 0;
};

}  // namespace eng
