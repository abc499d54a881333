#include "engine/scene/Director.h"

#include <SDL.h>

#include <cmath>

#include "engine/scene/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/WindowRenderBackend.h"


namespace eng {

Director* Director::getInstance() {
  // Lives until the process ends: nodes and textures may still die during static destruction.
  static Director* director = new Director();
  return director;
}

Director::Director()
    : actionManager(std::make_unique<ActionManager>()),
      scheduler(std::make_unique<Scheduler>()) {}

Director::~Director() = default;

bool Director::createWindow(const std::string& title, const Size& size) {
  windowTitle = title;
  if (!headless) {
    std::unique_ptr<RenderBackend> backend = WindowRenderBackend::create(
        title, static_cast<int>(size.width), static_cast<int>(size.height), contextAttributes);
    if (backend) {
      frameSize = backend->getPixelSize();
      renderer = std::make_unique<Renderer>(std::move(backend));
      windowed = true;
      viewCreated = true;
      updateViewTransform();
      return true;
    }
    logAt(LogLevel::Warning, "engine", "no window; running headless");
  }
  viewCreated = true;
  windowed = false;
  ensureRenderer();
  return true;
}

void Director::setHeadlessFrameSize(const Size& size) {
  if (size.width < 1 || size.height < 1) {
    logAt(LogLevel::Warning, "engine", "frame size %.0f x %.0f refused", size.width, size.height);
    return;
  }
  if (windowed) return;
  frameSize = size;
  renderer.reset();
  updateViewTransform();
}

Renderer* Director::ensureRenderer() {
  if (!renderer) {
    auto backend = SoftwareRenderBackend::create(static_cast<int>(frameSize.width),
                                                 static_cast<int>(frameSize.height));
    if (!backend) return nullptr;
    renderer = std::make_unique<Renderer>(std::move(backend));
    updateViewTransform();
  }
  return renderer.get();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy value) {
  if (!(width > 0) || !(height > 0)) {
    logAt(LogLevel::Warning, "engine", "design resolution %f x %f refused", width, height);
    return;
  }
  policy = value;
  // One side is exact; the other follows the frame's shape. A caller that already computed the
  // following side keeps its own value.
  if (policy == ResolutionPolicy::FixedHeight) {
    double follow = static_cast<double>(frameSize.width) * height / frameSize.height;
    designSize =
        Size(std::fabs(follow - width) <= 0.5 ? width : static_cast<float>(follow), height);
  } else {
    double follow = static_cast<double>(frameSize.height) * width / frameSize.width;
    designSize =
        Size(width, std::fabs(follow - height) <= 0.5 ? height : static_cast<float>(follow));
  }
  updateViewTransform();
}

void Director::updateViewTransform() {
  viewScale = policy == ResolutionPolicy::FixedHeight ? frameSize.height / designSize.height
                                                      : frameSize.width / designSize.width;
  if (!renderer) return;
  AffineTransform view;
  view.a = viewScale;
  view.d = -viewScale;
  view.ty = frameSize.height;
  renderer->setViewTransform(view);
}

Vec2 Director::convertFramePixelToDesign(const Vec2& pixel) const {
  return Vec2(pixel.x / viewScale, (frameSize.height - pixel.y) / viewScale);
}

void Director::setFrameInterval(float seconds) {
  if (!(seconds > 0)) {
    logAt(LogLevel::Warning, "engine", "frame interval %f refused", seconds);
    return;
  }
  frameInterval = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logAt(LogLevel::Warning, "engine", "runWithScene: no scene");
    return;
  }
  if (runningScene) {
    logAt(LogLevel::Warning, "engine",
          "runWithScene: a scene already runs; replacing it at the end of the frame");
    replaceScene(scene);
    return;
  }
  runningScene = scene;
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    logAt(LogLevel::Warning, "engine", "replaceScene: no scene");
    return;
  }
  nextScene = scene;
}

void Director::applyPendingScene() {
  if (!nextScene) return;
  RefPtr<Scene> incoming = nextScene;
  nextScene.reset();
  if (incoming == runningScene) return;
  RefPtr<Scene> outgoing = runningScene;
  runningScene = incoming;
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  if (!incoming->isRunning()) incoming->onEnter();
}

int Director::addResetHook(std::function<void()> hook) {
  int id = nextHookId++;
  resetHooks.emplace_back(id, std::move(hook));
  return id;
}

void Director::removeResetHook(int id) {
  std::erase_if(resetHooks, [id](const auto& h) { return h.first == id; });
}

int Director::addEventHandler(std::function<void(const SDL_Event&)> handler) {
  int id = nextHookId++;
  eventHandlers.emplace_back(id, std::move(handler));
  return id;
}

void Director::removeEventHandler(int id) {
  std::erase_if(eventHandlers, [id](const auto& h) { return h.first == id; });
}

void Director::setLifecycleHandlers(std::function<void()> background,
                                    std::function<void()> foreground) {
  onBackground = std::move(background);
  onForeground = std::move(foreground);
}

bool Director::pollEvents() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return !quitRequested;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (onBackground) onBackground();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (onForeground) onForeground();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && onBackground) onBackground();
        if (event.window.event == SDL_WINDOWEVENT_RESTORED && onForeground) onForeground();
        break;
      default:
        break;
    }
    auto handlers = eventHandlers;
    for (auto& handler : handlers) handler.second(event);
  }
  return !quitRequested;
}

void Director::stepFrame() {
  ++frameCount;
  const float dt = frameInterval;
  // 1. Input events, then replies and other events of the services.
  FrameHooks::run(FramePoint::Input);
  FrameHooks::run(FramePoint::Start);
  FrameHooks::run(FramePoint::Replies);
  // 2-4. Actions, node updates, custom schedules.
  actionManager->update(dt);
  scheduler->runUpdates(dt);
  scheduler->runSchedules(dt);
  // 5. The pending scene replacement.
  applyPendingScene();
  // 6. Drawing: every frame in a window, only frames to be saved when headless.
  if ((windowed && !headless) || !pendingScreenshots.empty()) drawFrame();
  // 7. Frame-end work of the services, then 8. the autorelease pool.
  FrameHooks::run(FramePoint::Commit);
  FrameHooks::run(FramePoint::End);
  AutoreleasePool::getInstance()->drain();
}

void Director::drawFrame() {
  Renderer* target = ensureRenderer();
  if (!target) {
    pendingScreenshots.clear();
    return;
  }
  target->beginFrame(clearColor);
  if (runningScene) runningScene->visit(target, AffineTransform::IDENTITY, 255, Color3B::WHITE);
  target->endFrame();
  std::vector<std::string> shots;
  shots.swap(pendingScreenshots);
  for (const std::string& path : shots) {
    if (!target->getBackend()->saveFrame(path)) screenshotFailures++;
  }
  target->getBackend()->present();
  if (displayStats && windowed) {
    ++statsFrames;
    double now = SDL_GetTicks64() / 1000.0;
    if (now - statsTime >= 1.0) {
      char title[256];
      std::snprintf(title, sizeof title, "%s - %.1f fps", windowTitle.c_str(),
                    statsFrames / (now - statsTime));
      target->getBackend()->setTitle(title);
      statsTime = now;
      statsFrames = 0;
    }
  }
}

void Director::requestScreenshot(const std::string& path) {
  pendingScreenshots.push_back(path);
}

bool Director::saveScreenshot(const std::string& path) {
  int failuresBefore = screenshotFailures;
  pendingScreenshots.push_back(path);
  drawFrame();
  return screenshotFailures == failuresBefore && renderer != nullptr;
}

void Director::reset() {
  RefPtr<Scene> outgoing = runningScene;
  runningScene.reset();
  nextScene.reset();
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  outgoing.reset();
  pendingScreenshots.clear();
  animating = true;
  quitRequested = false;
  renderer.reset();  // closes a window too
  windowed = false;
  viewCreated = false;
  headless = false;
  frameSize = Size(640, 1136);
  policy = ResolutionPolicy::FixedHeight;
  designSize = frameSize;
  frameInterval = 1.0f / 60.0f;
  updateViewTransform();
  auto hooks = resetHooks;
  for (auto& hook : hooks) hook.second();
  AutoreleasePool::getInstance()->drain();
}

}  // namespace eng
