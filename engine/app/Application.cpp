#include "engine/app/Application.h"

#include <SDL.h>

#include <climits>
#include <map>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

namespace eng {

Application* Application::instance = nullptr;

Application::Application() {
  instance = this;
}

Application::~Application() {
  if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
  return instance;
}

int Application::run(const RunConfig& config) {
  Director* director = Director::getInstance();
  director->setHeadless(config.headless);
  HttpClient::setAwaitReplies(config.headless);
  if (config.headless) {
    director->setHeadlessFrameSize(config.frameSize);
  } else {
    director->setPreferredFrameSize(config.frameSize);
    if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_InitSubSystem(SDL_INIT_EVENTS);
  }

  std::multimap<uint64_t, std::string> shots;
  for (const ScreenshotRequest& shot : config.screenshots) shots.emplace(shot.frame, shot.file);

  initContextAttributes();
  if (!onLaunch()) {
    logAt(LogLevel::Warning, "engine", "launch failed");
    director->reset();
    HttpClient::setAwaitReplies(false);
    return 1;
  }
  director->setLifecycleHandlers([this] { onEnterBackground(); }, [this] { onEnterForeground(); });
  for (auto it = shots.begin(); it != shots.end() && it->first == 0;) {
    director->saveScreenshot(it->second);
    it = shots.erase(it);
  }

  const int failuresBefore = director->getScreenshotFailures();
  const bool paced = !director->isHeadless();
  const uint64_t ticksPerSecond = SDL_GetPerformanceFrequency();
  uint64_t nextFrame = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!director->isQuitRequested()) {
    if (!director->pollEvents()) break;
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
    for (auto it = range.first; it != range.second; ++it) director->requestScreenshot(it->second);
    director->stepFrame();
    ++frames;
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
  const bool shotsFailed = director->getScreenshotFailures() != failuresBefore;
  if (!shots.empty() && config.frameLimit > 0) {
    for (auto it = shots.upper_bound(frames); it != shots.end(); ++it)
      logAt(LogLevel::Warning, "engine", "screenshot %s not taken: the run ended after %ld frames",
            it->second.c_str(), frames);
  }
  director->reset();
  HttpClient::setAwaitReplies(false);
  return shotsFailed ? 1 : 0;
}

}  // namespace eng
