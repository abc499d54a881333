/*
 * Checks an application's run and its frame loop: exit codes, the order of work in a frame, when
 * frames are drawn, software drawing, scaling between bands and the full-screen keys. The tests
 * share the Director and FrameLoop singletons, so the fixture resets the loop before and after
 * each test. Loop options such as headless mode and frame size are set before openView, and tests
 * that need a real window skip themselves when the loop turns out to be headless.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/render/WindowBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/window/Window.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::Director;
using eng::FrameLoop;

// A small application that records which hooks ran and counts its frames. succeed is only the
// result of onLaunch, so a failing launch has still set up its scene.
class App : public eng::Application {
 public:
  explicit App(bool succeed) : succeed(succeed) {}
  void initContextAttributes() override {
    calls.push_back("attributes");
    eng::ContextAttributes attributes;
    attributes.depthBits = 24;
    FrameLoop::getInstance()->setContextAttributes(attributes);
  }
  bool onLaunch() override {
    calls.push_back("launch");
    Director* director = Director::getInstance();
    // A view that the director already has is used as it is.
    if (!director->getView()) FrameLoop::getInstance()->openView("Halvoreen");
    director->setFrameInterval(1.0f / 60);
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* box = eng::Sprite::create();
    box->setTextureRect(eng::Rect(0, 0, 16, 16));
    box->setPosition(32, 32);
    scene->addChild(box);
    scene->scheduleUpdate();
    // Counted by a callback scheduled on the scene, so the number also shows that the scene was
    // really run.
    scene->schedule([this](float) { ++frames; }, "count");
    director->runWithScene(scene);
    return succeed;
  }
  bool succeed;
  int frames = 0;
  std::vector<std::string> calls;
};

class ApplicationTest : public hvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FrameLoop::getInstance()->reset();
  }
  void TearDown() override {
    // The loop is reset before the base class tears down, the reverse of the order in SetUp.
    FrameLoop::getInstance()->reset();
    EngineTest::TearDown();
  }
  static FrameLoop* loop() { return FrameLoop::getInstance(); }
  // Reached through the director's view, so openView must have succeeded before this is called.
  static eng::RenderBackend* backend() {
    return Director::getInstance()->getView()->getRenderer().getBackend();
  }
};

TEST_F(ApplicationTest, HeadlessRunStepsTheFrameLimitAndSavesScreenshots) {
  hvtest::TempDir dir;
  App app(true);
  EXPECT_EQ(eng::Application::getInstance(), &app);
  eng::RunConfig config;
  config.headless = true;
  config.frameSize = eng::Size(64, 64);
  config.frameLimit = 600;  // ten seconds of play
  // Frame 600 is the last of the run and must still be saved. 9999 lies beyond the limit: its file
  // must not appear, and the run still returns 0.
  config.screenshots = {
      {5, dir.file("five.png")}, {600, dir.file("last.png")}, {9999, dir.file("never.png")}};
  EXPECT_EQ(app.run(config), 0);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"attributes", "launch"}));
  EXPECT_EQ(app.frames, 600);
  EXPECT_TRUE(std::filesystem::exists(dir.file("five.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("last.png")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("never.png")));
  EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);  // ended with the run
}

TEST_F(ApplicationTest, FailedLaunchOrUnsavableScreenshotFailsTheRun) {
  // onLaunch returns false here, which run must turn into exit code 1.
  App failing(false);
  eng::RunConfig config;
  config.headless = true;
  config.frameLimit = 3;
  EXPECT_EQ(failing.run(config), 1);
  App app(true);
  // The launch succeeds this time, so the exit code 1 can only come from the picture that cannot
  // be written.
  config.screenshots = {{2, "/nonexistent-folder/shot.png"}};
  EXPECT_EQ(app.run(config), 1);
}

// One frame runs its parts in one order: the frame's input, the scenes' logic, drawing, and the
// frame number the input sources are polled for is the frame being stepped.
TEST_F(ApplicationTest, FrameOrderIsFixed) {
  std::vector<std::string> order;
  struct Source : eng::InputSource {
    std::vector<std::string>* order = nullptr;
    void pollFrame(eng::InputDispatcher&, uint64_t frame) override {
      order->push_back("input " + std::to_string(frame));
    }
  };
  // Logs logic and drawing separately, so that a step without drawing shows up as an update alone.
  struct Recording : eng::Node {
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
    void draw(eng::Renderer*, const eng::AffineTransform&, uint8_t, const eng::Color3B&) override {
      order->push_back("draw");
    }
  };
  loop()->setHeadless(true);
  ASSERT_TRUE(loop()->openView("Halvoreen"));
  auto source = std::make_unique<Source>();
  // Set before addSource, which takes the source over and leaves this pointer empty.
  source->order = &order;
  eng::InputDispatcher::getInstance()->addSource(std::move(source));
  Recording* node = eng::createAutoreleased<Recording>();
  node->order = &order;
  runScene()->addChild(node);
  node->scheduleUpdate();
  hvtest::TempDir dir;
  // The frame count may not start at 0 here, so the expected numbers are worked out from it: the
  // first step polls for count + 1 and the second for count + 2.
  const uint64_t next = Director::getInstance()->getFrameCount() + 1;
  // The request is what makes the first headless step draw, so the expected order holds a single
  // draw.
  loop()->requestScreenshot(dir.file("one.png"));
  loop()->step();
  loop()->step();  // headless: nothing to save, nothing drawn
  EXPECT_EQ(order, (std::vector<std::string>{"input " + std::to_string(next), "update", "draw",
                                             "input " + std::to_string(next + 1), "update"}));
}

// A headless loop draws a frame only when it is to be saved, at the frame's drawing point.
TEST_F(ApplicationTest, HeadlessFramesAreDrawnOnlyWhenSaved) {
  hvtest::TempDir dir;
  loop()->setHeadless(true);
  loop()->setOffscreenFrameSize(eng::Size(100, 100));
  ASSERT_TRUE(loop()->openView("Halvoreen"));
  // Frame and design have the same size, so the box's centre at 50, 50 can be read back at pixel
  // 50, 50 without any scaling.
  Director::getInstance()->setDesignResolution(100, 100, eng::ResolutionPolicy::FixedHeight);
  eng::Scene* scene = runScene();
  eng::Sprite* box = eng::Sprite::create();
  box->setTextureRect(eng::Rect(0, 0, 10, 10));
  box->setPosition(50, 50);
  scene->addChild(box);
  for (int i = 0; i < 3; ++i) loop()->step();
  EXPECT_NE(backend()->readPixel(50, 50), eng::Color4B(255, 255, 255, 255)) << "nothing drawn yet";
  loop()->requestScreenshot(dir.file("step.png"));
  // The request alone draws nothing; the drawing and the file both come from this step.
  loop()->step();
  EXPECT_EQ(backend()->readPixel(50, 50), eng::Color4B(255, 255, 255, 255));
  EXPECT_TRUE(std::filesystem::exists(dir.file("step.png")));
  // A failed save must show twice, in the result and in the log.
  eng::LogCapture capture;
  EXPECT_FALSE(loop()->saveScreenshot("/nonexistent-dir/x.png"));
  EXPECT_TRUE(capture.contains("not saved"));
}

// With the dummy video driver a real window exists but has no GPU: the software fallback draws.
TEST_F(ApplicationTest, WindowFallsBackToSoftwareDrawing) {
  Director* director = Director::getInstance();
  loop()->setPreferredFrameSize(eng::Size(64, 64));
  ASSERT_TRUE(loop()->openView("Halvoreen"));
  // openView also succeeds without a window, so its result alone does not show that there is one
  // to test.
  if (loop()->isHeadless()) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(director->getFrameSize(), eng::Size(64, 64));
  director->setDesignResolution(64, 64, eng::ResolutionPolicy::FixedHeight);
  eng::Scene* scene = runScene();
  eng::Sprite* box = eng::Sprite::create();
  box->setTextureRect(eng::Rect(0, 0, 16, 16));
  box->setColor(eng::Color3B(255, 0, 0));
  box->setPosition(32, 32);
  scene->addChild(box);
  hvtest::TempDir dir;
  // The test has run no step yet, so the save has to draw the scene itself.
  EXPECT_TRUE(loop()->saveScreenshot(dir.file("window.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("window.png")));
  SDL_Surface* shot = IMG_Load(dir.file("window.png").c_str());
  ASSERT_NE(shot, nullptr);
  // Converted to a fixed byte order, so that p[0] to p[3] are red, green, blue and alpha in
  // whatever format the file was loaded.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  // Skips 32 rows of pitch bytes and 32 pixels of 4 bytes, which is the middle of the 64 by 64
  // picture. The box covers 24 to 40 both ways, so this pixel lies well inside it.
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 32 * rgba->pitch + 32 * 4;
  EXPECT_EQ(eng::Color4B(p[0], p[1], p[2], p[3]), eng::Color4B(255, 0, 0, 255));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  EXPECT_STREQ(backend()->getName(), "window-software");
  box->setColor(eng::Color3B(0, 0, 255));
  loop()->step();  // a window draws every frame
  EXPECT_EQ(backend()->readPixel(32, 32), eng::Color4B(0, 0, 255, 255));
}

// A window that shows the design area at another scale draws the design frame alone, one pixel a
// point, and scales it once into the window between the bands; at one pixel a point it draws the
// window directly.
TEST_F(ApplicationTest, ScaledWindowDrawsTheDesignFrameAndScalesItOnce) {
  Director* director = Director::getInstance();
  loop()->setRendererChoice(eng::RendererChoice::Software);
  loop()->setPreferredFrameSize(eng::Size(64, 114));
  ASSERT_TRUE(loop()->openView("Halvoreen"));
  if (loop()->isHeadless()) GTEST_SKIP() << "no video driver here";
  director->setDesignResolution(64, 114, eng::ResolutionPolicy::FixedHeight);
  eng::Scene* scene = runScene();
  eng::Sprite* box = eng::Sprite::create();
  box->setTextureRect(eng::Rect(0, 0, 64, 57));  // the lower half of the design, red
  box->setColor(eng::Color3B(255, 0, 0));
  box->setAnchorPoint(eng::Vec2(0, 0));
  scene->addChild(box);
  loop()->step();
  EXPECT_EQ(backend()->getPixelSize(), eng::Size(64, 114)) << "one pixel a point: the window";

  SDL_Window* native = SDL_GetWindowFromID(loop()->getWindow()->getId());
  // The height gives the scale, 228 / 114 = 2, so the 64-point design takes 128 of the 200 pixels
  // in width and leaves 72 for the two bands.
  SDL_SetWindowSize(native, 200, 228);  // twice the design's height, wider
  loop()->pollEvents();
  // Polled a second time, so that a size event raised during the first poll is taken in too.
  loop()->pollEvents();
  ASSERT_EQ(director->getFrameSize(), eng::Size(200, 228));
  loop()->step();
  EXPECT_EQ(backend()->getPixelSize(), eng::Size(64, 114)) << "drawn at the design size";
  // Read from the window itself, because the backend's frame stays at the design size and does not
  // hold the scaled picture or the bands.
  SDL_Surface* shown = SDL_GetWindowSurface(native);
  ASSERT_NE(shown, nullptr);
  auto at = [shown](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    // pitch counts bytes, so dividing by 4 gives the row's start in 32-bit pixels. Rows run down
    // from the top: y 200 falls in the red lower half and y 20 in the empty upper one.
    SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format,
               &r, &g, &b);
    return eng::Color3B(r, g, b);
  };
  // Design x 0..64 lands on window x 36..164 (bands of 36 on each side).
  EXPECT_EQ(at(100, 200), eng::Color3B(255, 0, 0)) << "the scaled box";
  EXPECT_EQ(at(40, 200), eng::Color3B(255, 0, 0)) << "the box's scaled left edge";
  EXPECT_EQ(at(100, 20), eng::Color3B(0, 0, 0)) << "the design's empty upper half";
  EXPECT_EQ(at(10, 200), eng::Color3B(0, 0, 0)) << "the left band";
  EXPECT_EQ(at(190, 200), eng::Color3B(0, 0, 0)) << "the right band";
}

}  // namespace

namespace {

// Queues a key press and its release. SDL_PushEvent copies the event, so one variable serves both,
// and nothing acts on them until pollEvents reads the queue.
void pressKey(SDL_Keycode key, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}

// F11 and Alt+Enter switch the window to full screen and back; the frame follows the window's
// size with the design area scaled between bands, and the keys stay the window's.
TEST_F(ApplicationTest, FullScreenKeysResizeTheFrameAroundTheSameDesign) {
  Director* director = Director::getInstance();
  loop()->setPreferredFrameSize(eng::Size(64, 114));
  ASSERT_TRUE(loop()->openView("Halvoreen"));
  if (loop()->isHeadless()) GTEST_SKIP() << "no video driver here";
  director->setDesignResolution(64, 114, eng::ResolutionPolicy::FixedHeight);
  SDL_DisplayMode desktop;
  // Full screen takes the desktop's size, which differs between machines, so the expected frame is
  // asked for here.
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // Each step starts from the state the one before it left, so their order matters: F11 goes in
  // and out, then left Alt+Enter goes in and right Alt+Enter out.
  struct Step {
    SDL_Keycode key;
    Uint16 mod;
    eng::Size frame;
  } steps[] = {
      {SDLK_F11, KMOD_NONE,
       eng::Size(static_cast<float>(desktop.w), static_cast<float>(desktop.h))},
      {SDLK_F11, KMOD_NONE, eng::Size(64, 114)},
      {SDLK_RETURN, KMOD_LALT,
       eng::Size(static_cast<float>(desktop.w), static_cast<float>(desktop.h))},
      {SDLK_RETURN, KMOD_RALT, eng::Size(64, 114)},
  };
  for (const Step& step : steps) {
    pressKey(step.key, step.mod);
    loop()->pollEvents();
    loop()->pollEvents();  // the window's own size event
    EXPECT_EQ(director->getFrameSize(), step.frame);
    // The window size in design points must not follow the frame, or the scenes would be laid out
    // anew on each switch.
    EXPECT_EQ(director->getWinSize(), eng::Size(64, 114));
    const eng::PixelRect v = director->getViewport();
    EXPECT_EQ(v.h, static_cast<int>(step.frame.height));
    // The design fills the height, and the spare width is split evenly: in a frame of 1920 by 1080
    // with v.w 606, v.x is (1920 - 606) / 2 = 657.
    EXPECT_EQ(v.x, (static_cast<int>(step.frame.width) - v.w) / 2);
    EXPECT_EQ(backend()->getPixelSize(), step.frame);
  }
  pressKey(SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
  loop()->pollEvents();
  loop()->pollEvents();
  EXPECT_EQ(director->getFrameSize(), eng::Size(64, 114));
}

}  // namespace
