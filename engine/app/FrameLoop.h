// The frame loop of the process and the one place where a frame's order is written: the view the
// game is shown on (a desktop window, or an offscreen frame when headless), SDL's session while a
// window is wanted, and, each frame, in this order: window events, touches and keys, network
// replies, the scenes' logic (Director::stepFrame), drawing, the stored settings' commit, the
// autorelease pool. Services are called here by name; none hooks itself in.
// One per process (getInstance), main thread only; it owns the view and the session.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/RunConfig.h"
#include "engine/core/Geometry.h"
#include "engine/render/ContextAttributes.h"
#include "engine/render/WindowBackend.h"

namespace eng {

class OffscreenView;
class SdlSession;
class View;
class Window;

class FrameLoop {
 public:
  static FrameLoop* getInstance();

  // Headless: no display and no events, frames drawn only when saved. Set before the view opens.
  void setHeadless(bool on) { headless = on; }
  // Headless asked, or no window could be opened.
  bool isHeadless() const { return headless || !window; }
  // The size a window opens at (640 x 1136 unless set).
  void setPreferredFrameSize(const Size& size) { preferredFrameSize = size; }
  // The offscreen frame's size in pixels; opens the offscreen view when none is open (a window
  // ignores it). Set once the design resolution is chosen, it is a resize: the design resolution
  // stays (see Director::frameResized).
  void setOffscreenFrameSize(const Size& size);
  void setContextAttributes(const ContextAttributes& attributes) { contextAttributes = attributes; }
  // What draws a window opened from now on.
  void setRendererChoice(RendererChoice choice) { rendererChoice = choice; }
  const ContextAttributes& getContextAttributes() const { return contextAttributes; }

  // Opens the view and hands it to the Director: a window with that title, or in headless mode or
  // when no display is available (with a log line) an offscreen frame (the one already open, if
  // any). Either way the Director has a view afterwards.
  bool openView(const std::string& title);
  const std::string& getViewTitle() const { return title; }
  // The window, or nullptr when headless.
  Window* getWindow() const { return window; }
  // The view that frames are drawn into, made offscreen when none is open yet; the Director is
  // given it again if it was reset meanwhile.
  View* ensureView();

  // Called for background and foreground changes (the application's handlers).
  void setLifecycleHandlers(std::function<void()> onBackground, std::function<void()> onForeground);
  // Reads the window's events: quits, background and foreground, resizes and full screen; touches
  // and keys go on to the input dispatcher for the next frame.
  void pollEvents();
  // One frame, in the order above, whatever the Director's animation switch says.
  void step();
  // Steps frames until quit, the window closing or the frame limit, saving the requested frames;
  // in a window paced at the frame interval. Returns the number of frames stepped.
  long run(const RunConfig& config);

  // A headless loop draws only when asked: requestScreenshot draws the next frame at its drawing
  // point and saves it; saveScreenshot draws the current state now. Failures log.
  void requestScreenshot(const std::string& path);
  bool saveScreenshot(const std::string& path);
  // Number of screenshots that could not be saved so far.
  int getScreenshotFailures() const { return screenshotFailures; }

  // A fresh start for tests and for the end of a run: the Director reset, input forgotten, the
  // view closed, SDL's session ended, screenshots dropped, settings back to their defaults.
  void reset();

 private:
  FrameLoop();
  ~FrameLoop();
  void drawFrame();
  void showStats();

  bool headless = false;
  Size preferredFrameSize = Size(640, 1136);
  Size offscreenFrameSize = Size(640, 1136);
  ContextAttributes contextAttributes;
  RendererChoice rendererChoice = RendererChoice::Auto;
  std::string title;
  std::unique_ptr<SdlSession> session;
  std::unique_ptr<View> view;
  Window* window = nullptr;            // the view, when it is a window
  OffscreenView* offscreen = nullptr;  // the view, when it is offscreen
  std::vector<std::string> pendingScreenshots;
  int screenshotFailures = 0;
  std::function<void()> onBackground;
  std::function<void()> onForeground;
  double statsTime = 0;
  int statsFrames = 0;
};

}  // namespace eng
