// Runs the scenes: the running scene and a pending replacement, the action manager, the
// scheduler, the design resolution laid out on the view, and the frame interval. One per process
// (getInstance). It neither opens windows nor reads events: the frame loop (the app module's
// FrameLoop) owns the view, calls stepFrame() for the frame's logic and drawScene() to draw.
//
// Order of stepFrame(), fixed: the action step, then node updates, then custom schedules, then a
// pending scene replacement, then the autorelease pool. Every step uses the fixed frame interval
// as its time, in a window as well as headless.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scene.h"

namespace eng {

class ActionManager;
class Renderer;
class Scheduler;
class View;

class Director {
 public:
  static Director* getInstance();

  // The view the game is shown on; not owned (its owner hands it over and takes it back with
  // nullptr before it ends). Without one the frame is taken as 640 x 1136. A new view is a
  // resize: the design resolution stays (see frameResized).
  View* getView() const { return view; }
  void setView(View* view);
  // The view's size in pixels.
  Size getFrameSize() const { return frameSize; }
  // The view took a new size (the player resized the window or it went full screen or back).
  // The design resolution stays as it is: the whole design area is scaled to fit the new frame,
  // centred, with bands of the clear colour where the shapes differ; nothing is laid out anew.
  void frameResized();

  // Design resolution: FixedHeight keeps the height and gives the width frame width / scale,
  // FixedWidth the other way round; the visible size is the result at origin (0, 0).
  void setDesignResolution(float width, float height, ResolutionPolicy policy);
  Size getWinSize() const { return designSize; }
  Size getVisibleSize() const { return designSize; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  ResolutionPolicy getResolutionPolicy() const { return policy; }
  // Design points to frame pixels.
  float getContentScale() const { return viewScale; }
  // The part of the frame the design area covers, in frame pixels (origin top-left); the whole
  // frame unless it was resized to another shape.
  PixelRect getViewport() const { return viewport; }
  // Frame pixels (origin top-left, y down) to design points (origin bottom-left, y up), through
  // the scale and the bands; a pixel in a band maps outside the design area.
  Vec2 convertFramePixelToDesign(const Vec2& pixel) const;
  Vec2 convertDesignToFramePixel(const Vec2& point) const;

  void setFrameInterval(float seconds);
  float getFrameInterval() const { return frameInterval; }
  // The frame-rate display (the frame loop shows it in a window's title).
  void setDisplayStats(bool on) { displayStats = on; }
  bool isDisplayStats() const { return displayStats; }

  // Scenes. runWithScene starts the first scene at once; replaceScene takes effect at the
  // pending-replacement point of the frame (the old scene's actions, schedules and listeners
  // end with it).
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene.get(); }
  Scene* getNextScene() const { return nextScene.get(); }

  // stopAnimation/startAnimation switch frame stepping off and on (the app going to the
  // background); the frame loop steps no frame while it is off.
  void stopAnimation() { animating = false; }
  void startAnimation() { animating = true; }
  bool isAnimating() const { return animating; }
  // The logic of one frame (see the order above), whatever the animation switch says.
  void stepFrame();
  // Frames stepped so far.
  uint64_t getFrameCount() const { return frameCount; }
  // Asks the frame loop to end.
  void requestQuit() { quitRequested = true; }
  bool isQuitRequested() const { return quitRequested; }

  // Draws the running scene into the target through the design resolution's view transform and
  // bands, and finishes the frame (it can then be read, saved or shown).
  void drawScene(Renderer& target);
  void setClearColor(const Color4B& color) { clearColor = color; }

  ActionManager* getActionManager() const { return actionManager.get(); }
  Scheduler* getScheduler() const { return scheduler.get(); }

  // Ends the running scene (with cleanup), drops a pending one and the view, restores the default
  // frame, design resolution and frame interval, and drains the autorelease pool: a fresh start
  // for tests and for the end of a run.
  void reset();

 private:
  Director();
  ~Director();
  void applyPendingScene();
  void updateViewTransform();

  View* view = nullptr;
  Size frameSize = Size(640, 1136);
  Size designSize = Size(640, 1136);
  ResolutionPolicy policy = ResolutionPolicy::FixedHeight;
  float viewScale = 1;
  PixelRect viewport{0, 0, 640, 1136};
  float frameInterval = 1.0f / 60.0f;
  bool displayStats = false;
  bool animating = true;
  bool quitRequested = false;
  uint64_t frameCount = 0;
  Color4B clearColor = Color4B(0, 0, 0, 255);

  RefPtr<Scene> runningScene;
  RefPtr<Scene> nextScene;
  std::unique_ptr<ActionManager> actionManager;
  std::unique_ptr<Scheduler> scheduler;
};

}  // namespace eng
