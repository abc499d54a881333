#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::Director;

class App : public eng::Application {
 public:
  explicit App(bool succeed) : succeed(succeed) {}
  void initContextAttributes() override {
    calls.push_back("attributes");
    eng::ContextAttributes attributes;
    attributes.depthBits = 24;
    Director::getInstance()->setContextAttributes(attributes);
  }
  bool onLaunch() override {
    calls.push_back("launch");
    Director* director = Director::getInstance();
    if (!director->hasWindow()) director->createWindow("Halvoreen");
    director->setFrameInterval(1.0f / 60);
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* box = eng::Sprite::create();
    box->setTextureRect(eng::Rect(0, 0, 16, 16));
    box->setPosition(32, 32);
    scene->addChild(box);
    scene->scheduleUpdate();
    scene->schedule([this](float) { ++frames; }, "count");
    director->runWithScene(scene);
    return succeed;
  }
  bool succeed;
  int frames = 0;
  std::vector<std::string> calls;
};

class ApplicationTest : public hvtest::EngineTest {};

TEST_F(ApplicationTest, HeadlessRunStepsTheFrameLimitAndSavesScreenshots) {
  hvtest::TempDir dir;
  App app(true);
  EXPECT_EQ(eng::Application::getInstance(), &app);
  eng::RunConfig config;
  config.headless = true;
  config.frameSize = eng::Size(64, 64);
  config.frameLimit = 600;  // ten seconds of play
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
  App failing(false);
  eng::RunConfig config;
  config.headless = true;
  config.frameLimit = 3;
  EXPECT_EQ(failing.run(config), 1);
  App app(true);
  config.screenshots = {{2, "/nonexistent-folder/shot.png"}};
  EXPECT_EQ(app.run(config), 1);
}

// With the dummy video driver a real window exists but has no GPU: the software fallback draws.
TEST_F(ApplicationTest, WindowFallsBackToSoftwareDrawing) {
  Director* director = Director::getInstance();
  director->setHeadless(false);
  ASSERT_TRUE(director->createWindow("Halvoreen", eng::Size(64, 64)));
  EXPECT_TRUE(director->hasWindow());
  if (director->isHeadless()) GTEST_SKIP() << "no video driver here";
  EXPECT_EQ(director->getFrameSize(), eng::Size(64, 64));
  director->setDesignResolution(64, 64, eng::ResolutionPolicy::FixedHeight);
  eng::Scene* scene = runScene();
  eng::Sprite* box = eng::Sprite::create();
  box->setTextureRect(eng::Rect(0, 0, 16, 16));
  box->setColor(eng::Color3B(255, 0, 0));
  box->setPosition(32, 32);
  scene->addChild(box);
  hvtest::TempDir dir;
  EXPECT_TRUE(director->saveScreenshot(dir.file("window.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("window.png")));
  SDL_Surface* shot = IMG_Load(dir.file("window.png").c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 32 * rgba->pitch + 32 * 4;
  EXPECT_EQ(eng::Color4B(p[0], p[1], p[2], p[3]), eng::Color4B(255, 0, 0, 255));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);
  EXPECT_STREQ(director->getRenderer()->getBackend()->getName(), "window-software");
  box->setColor(eng::Color3B(0, 0, 255));
  director->stepFrame();  // a window draws every frame
  EXPECT_EQ(director->getRenderer()->getBackend()->readPixel(32, 32), eng::Color4B(0, 0, 255, 255));
}

}  // namespace
