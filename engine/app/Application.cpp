/*
 * Carries one run of the game from configuration through launch and frame loop to teardown. The
 * loop and the HTTP client are shared by the process, so both ways out of run() put their settings
 * back.
 */
#include "engine/app/Application.h"

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace eng {

Application* Application::instance = nullptr;

Application::Application() {
  instance = this;
}

Application::~Application() {
  // A newer application may have taken the pointer over; it must not be cleared then.
  if (instance == this) instance = nullptr;
}

Application* Application::getInstance() {
  return instance;
}

int Application::run(const RunConfig& config) {
  FrameLoop* loop = FrameLoop::getInstance();
  loop->setHeadless(config.headless);
  HttpClient::setAwaitReplies(config.headless);
  if (config.headless) {
    loop->setOffscreenFrameSize(config.frameSize);
  } else {
    loop->setPreferredFrameSize(config.frameSize);
    loop->setRendererChoice(config.renderer);
  }

  // The loop's settings above and these attributes must be in place before onLaunch(), which may
  // open the view.
  initContextAttributes();
  if (!onLaunch()) {
    logAt(LogLevel::Warning, "engine", "launch failed");
    Audio::closeDevice();
    loop->reset();
    HttpClient::setAwaitReplies(false);
    return 1;
  }
  loop->setLifecycleHandlers([this] { onEnterBackground(); }, [this] { onEnterForeground(); });
  // The failure count is not cleared by reset(), so only its change tells whether this run failed.
  const int failuresBefore = loop->getScreenshotFailures();
  for (const ScreenshotRequest& shot : config.screenshots) {
    // Frame 0 is the state right after launch, drawn here because the loop's run() takes only
    // frames above 0.
    if (shot.frame == 0) loop->saveScreenshot(shot.file);
  }
  loop->run(config);
  const bool shotsFailed = loop->getScreenshotFailures() != failuresBefore;
  // The sound device closes before SDL shuts down with the loop's session.
  Audio::closeDevice();
  loop->reset();
  HttpClient::setAwaitReplies(false);
  return shotsFailed ? 1 : 0;
}

}  // namespace eng
