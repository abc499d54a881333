#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <cstdio>
#include <map>

#include "engine/app/FrameStats.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/OffscreenView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/window/EventPump.h"
#include "engine/window/SdlSession.h"
#include "engine/window/Window.h"

namespace eng {

FrameLoop* FrameLoop::getInstance() {
  // Lives until the process ends, like the Director it drives.
  static FrameLoop* loop = new FrameLoop();
  return loop;
}

FrameLoop::FrameLoop() = default;
FrameLoop::~FrameLoop() = default;

void FrameLoop::setOffscreenFrameSize(const Size& size) {
  if (size.width < 1 || size.height < 1) {
    logAt(LogLevel::Warning, "engine", "frame size %.0f x %.0f refused", size.width, size.height);
    return;
  }
  if (window) return;
  offscreenFrameSize = size;
  if (offscreen && offscreen->resize(size)) Director::getInstance()->frameResized();
  ensureView();
}

bool FrameLoop::openView(const std::string& viewTitle) {
  title = viewTitle;
  if (!headless && !window) {
    if (!session) session = std::make_unique<SdlSession>();
    std::unique_ptr<Window> opened;
    if (session->startVideo())
      opened = Window::open(title, preferredFrameSize, contextAttributes, rendererChoice);
    if (opened) {
      Director::getInstance()->setView(nullptr);
      window = opened.get();
      offscreen = nullptr;
      view = std::move(opened);
    } else {
      logAt(LogLevel::Warning, "engine", "no window; running headless");
    }
  }
  return ensureView() != nullptr;
}

View* FrameLoop::ensureView() {
  if (!view) {
    std::unique_ptr<OffscreenView> made = OffscreenView::create(offscreenFrameSize);
    if (!made) return nullptr;
    offscreen = made.get();
    view = std::move(made);
  }
  Director* director = Director::getInstance();
  if (director->getView() != view.get()) director->setView(view.get());
  return view.get();
}

void FrameLoop::setLifecycleHandlers(std::function<void()> background,
                                     std::function<void()> foreground) {
  onBackground = std::move(background);
  onForeground = std::move(foreground);
}

void FrameLoop::pollEvents() {
  // Built once: the loop polls every frame, and the handlers only forward.
  static const EventPump::Handlers handlers = [] {
    EventPump::Handlers made;
    made.quit = [] { Director::getInstance()->requestQuit(); };
    made.background = [] {
      if (auto& handler = getInstance()->onBackground) handler();
    };
    made.foreground = [] {
      if (auto& handler = getInstance()->onForeground) handler();
    };
    made.resized = [] { Director::getInstance()->frameResized(); };
    return made;
  }();
  EventPump::poll(window, handlers);
}

void FrameLoop::step() {
  Director* director = Director::getInstance();
  // 1. Touches and keys: the events polled so far and the scripted sources of this frame.
  InputDispatcher::getInstance()->processFrame(director->getFrameCount() + 1);
  // 2. Replies to the network requests.
  HttpClient::pollSharedCompletions();
  // 3. The scenes: actions, node updates, schedules, a pending scene replacement.
  director->stepFrame();
  // 4. Drawing: every frame in a window, only frames to be saved when headless.
  if (window || !pendingScreenshots.empty()) drawFrame();
  // 5. What the frame changed in the stored settings becomes durable.
  SettingsStore::commitFrameIfOpen();
  // 6. Objects released during drawing and the commit.
  AutoreleasePool::getInstance()->drain();
}

long FrameLoop::run(const RunConfig& config) {
  Director* director = Director::getInstance();
  std::multimap<uint64_t, std::string> shots;
  for (const ScreenshotRequest& shot : config.screenshots) {
    if (shot.frame > 0) shots.emplace(shot.frame, shot.file);
  }
  const bool paced = !isHeadless();
  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  uint64_t nextFrame = SDL_GetPerformanceCounter();
  long frames = 0;
  FrameStats stats;
  while (!director->isQuitRequested()) {
    pollEvents();
    if (director->isQuitRequested()) break;
    if (!director->isAnimating()) {
      if (!paced) {
        logAt(LogLevel::Warning, "engine", "frame loop stopped in a headless run; ending");
        break;
      }
      SDL_Delay(10);
      nextFrame = SDL_GetPerformanceCounter();
      continue;
    }
    auto range = shots.equal_range(static_cast<uint64_t>(frames) + 1);
    for (auto it = range.first; it != range.second; ++it) requestScreenshot(it->second);
    step();
    ++frames;
    if (config.stats) {
      stats.frameEnded(static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(ticksPerSecond));
    }
    if (config.frameLimit > 0 && frames >= config.frameLimit) break;
    if (paced) {
      // Fixed steps at the frame interval; after a long stall the clock restarts instead of
      // racing to catch up.
      const uint64_t interval =
          static_cast<uint64_t>(director->getFrameInterval() * static_cast<double>(ticksPerSecond));
      nextFrame += interval;
      uint64_t now = SDL_GetPerformanceCounter();
      if (now + 3 * interval < nextFrame || now > nextFrame + 3 * interval) {
        nextFrame = now;
      } else if (now < nextFrame) {
        // A display that waits for its refresh already paces the loop; only sleep when well
        // ahead (a faster display, or no refresh wait at all).
        uint64_t aheadMs = (nextFrame - now) * 1000 / ticksPerSecond;
        if (aheadMs >= 2) SDL_Delay(static_cast<uint32_t>(aheadMs - 1));
      }
    }
  }
  if (!shots.empty() && config.frameLimit > 0) {
    for (auto it = shots.upper_bound(frames); it != shots.end(); ++it)
      logAt(LogLevel::Warning, "engine", "screenshot %s not taken: the run ended after %ld frames",
            it->second.c_str(), frames);
  }
  return frames;
}

void FrameLoop::drawFrame() {
  View* target = ensureView();
  if (!target) {
    pendingScreenshots.clear();
    return;
  }
  Director::getInstance()->drawScene(target->getRenderer());
  std::vector<std::string> shots;
  shots.swap(pendingScreenshots);
  for (const std::string& path : shots) {
    if (!target->getRenderer().getBackend()->saveFrame(path)) screenshotFailures++;
  }
  target->present();
  if (window) showStats();
}

// The frame rate in the window's title, once a second, while the Director's display asks for it.
void FrameLoop::showStats() {
  if (!Director::getInstance()->isDisplayStats()) return;
  ++statsFrames;
  double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
  if (now - statsTime < 1.0) return;
  char text[256];
  std::snprintf(text, sizeof text, "%s - %.1f fps", title.c_str(), statsFrames / (now - statsTime));
  window->setTitle(text);
  statsTime = now;
  statsFrames = 0;
}

void FrameLoop::requestScreenshot(const std::string& path) {
  pendingScreenshots.push_back(path);
}

bool FrameLoop::saveScreenshot(const std::string& path) {
  int failuresBefore = screenshotFailures;
  pendingScreenshots.push_back(path);
  drawFrame();
  return screenshotFailures == failuresBefore && view != nullptr;
}

void FrameLoop::reset() {
  Director::getInstance()->reset();
  InputDispatcher::getInstance()->reset();
  pendingScreenshots.clear();
  window = nullptr;
  offscreen = nullptr;
  view.reset();  // closes a window too
  session.reset();
  headless = false;
  title.clear();
  preferredFrameSize = Size(640, 1136);
  offscreenFrameSize = Size(640, 1136);
  rendererChoice = RendererChoice::Auto;
  onBackground = nullptr;
  onForeground = nullptr;
  AutoreleasePool::getInstance()->drain();
}

}  // namespace eng
