/*
 * Runs one scene frame by frame and fits its design area into the view's frame. The frame size and
 * the design size give one scale and one centred viewport, which drawing and both point
 * conversions share, so a change of either size recomputes them. stepFrame advances actions,
 * scheduled work and a pending scene change by a fixed interval, whatever time really passed;
 * drawScene draws the running scene without stepping it.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace eng {

Director* Director::getInstance() {
  // Lives until the process ends: nodes and textures may still die during static destruction.
  static Director* director = new Director();
  return director;
}

Director::Director()
    : actionManager(std::make_unique<ActionManager>()), scheduler(std::make_unique<Scheduler>()) {}

Director::~Director() = default;

void Director::setView(View* shown) {
  view = shown;
  frameResized();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy value) {
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(width > 0) || !(height > 0)) {
    logAt(LogLevel::Warning, "engine", "design resolution %f x %f refused", width, height);
    return;
  }
  policy = value;
  // One side is exact; the other follows the frame's shape. A caller that already computed the
  // following side keeps its own value.
  if (policy == ResolutionPolicy::FixedHeight) {
    // In a 640 x 1136 frame a height of 960 gives 640 * 960 / 1136 = 540.8: a width of 541 is
    // within half a point and is kept, while 640 becomes 540.8.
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
  // The policy's side fills the frame; where the frame has since taken another shape, the other
  // side may not fit, and then it is the one that fills it.
  viewScale = policy == ResolutionPolicy::FixedHeight ? frameSize.height / designSize.height
                                                      : frameSize.width / designSize.width;
  // Half a pixel of slack keeps the policy's scale when rounding alone overshoots: 541 x 960 in a
  // 640 x 1136 frame comes to 640.2 wide and passes. In a frame 500 wide the scale drops to 500 /
  // 541, and the viewport is 500 x 887 at y 124.
  if (designSize.width * viewScale > frameSize.width + 0.5f)
    viewScale = frameSize.width / designSize.width;
  if (designSize.height * viewScale > frameSize.height + 0.5f)
    viewScale = frameSize.height / designSize.height;
  const int frameW = static_cast<int>(frameSize.width), frameH = static_cast<int>(frameSize.height);
  const int w = std::min(frameW, static_cast<int>(std::lround(designSize.width * viewScale)));
  const int h = std::min(frameH, static_cast<int>(std::lround(designSize.height * viewScale)));
  viewport = PixelRect{(frameW - w) / 2, (frameH - h) / 2, w, h};
}

Vec2 Director::convertFramePixelToDesign(const Vec2& pixel) const {
  // Frame rows count downwards and design y upwards, so y is measured from the viewport's bottom
  // edge. Pixels in the bands give points outside the design area.
  return Vec2((pixel.x - static_cast<float>(viewport.x)) / viewScale,
              (static_cast<float>(viewport.y + viewport.h) - pixel.y) / viewScale);
}

Vec2 Director::convertDesignToFramePixel(const Vec2& point) const {
  return Vec2(static_cast<float>(viewport.x) + point.x * viewScale,
              static_cast<float>(viewport.y + viewport.h) - point.y * viewScale);
}

void Director::frameResized() {
  const Size size = view ? view->getFrameSize() : Size(640, 1136);
  if (size.width < 1 || size.height < 1) return;  // minimised: keep the last shape
  frameSize = size;
  updateViewTransform();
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
  // Only noted here: applyPendingScene makes the change at the end of stepFrame, and the last call
  // before that wins.
  nextScene = scene;
}

void Director::applyPendingScene() {
  if (!nextScene) return;
  RefPtr<Scene> incoming = nextScene;
  // Emptied before the callbacks below, so a scene they request stays pending until the next
  // frame.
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

void Director::stepFrame() {
  ++frameCount;
  const float dt = frameInterval;
  actionManager->update(dt);
  scheduler->runUpdates(dt);
  scheduler->runSchedules(dt);
  applyPendingScene();
  AutoreleasePool::getInstance()->drain();
}

void Director::drawScene(Renderer& target) {
  RenderBackend* backend = target.getBackend();
  // Comes before getPixelSize, because a backend may give its frame another size here.
  backend->setDrawingArea(designSize, viewport);
  const Size drawn = backend->getPixelSize();
  float scale = viewScale;
  PixelRect area = viewport;
  if (drawn != frameSize) {
    // The backend draws the design area alone, one pixel a point (its frame the design size
    // rounded), and scales it when shown.
    scale = 1;
    area = PixelRect{0, 0, static_cast<int>(drawn.width), static_cast<int>(drawn.height)};
  }
  AffineTransform toFrame;
  toFrame.a = scale;
  // Turns the y axis over: design y 0 lands on the area's bottom edge, and larger y moves up the
  // frame.
  toFrame.d = -scale;
  toFrame.tx = static_cast<float>(area.x);
  toFrame.ty = static_cast<float>(area.y + area.h);
  target.setViewTransform(toFrame);
  const bool whole =
      area.w == static_cast<int>(drawn.width) && area.h == static_cast<int>(drawn.height);
  target.setViewport(whole ? nullptr : &area);
  target.beginFrame(clearColor);
  if (runningScene) runningScene->visit(&target, AffineTransform::IDENTITY, 255, Color3B::WHITE);
  target.endFrame();
}

void Director::reset() {
  RefPtr<Scene> outgoing = runningScene;
  // Both scene pointers are cleared before onExit and cleanup run; the local reference keeps the
  // scene alive through them.
  runningScene.reset();
  nextScene.reset();
  if (outgoing) {
    if (outgoing->isRunning()) outgoing->onExit();
    outgoing->cleanup();
  }
  outgoing.reset();
  animating = true;
  quitRequested = false;
  displayStats = false;
  view = nullptr;
  frameSize = Size(640, 1136);
  policy = ResolutionPolicy::FixedHeight;
  designSize = frameSize;
  frameInterval = 1.0f / 60.0f;
  clearColor = Color4B(0, 0, 0, 255);
  updateViewTransform();
  AutoreleasePool::getInstance()->drain();
}

}  // namespace eng
