/*
 * Prepares the engine at launch in a fixed order: view, frame rate, design resolution, search
 * paths, save data and last the first scene, because the later steps read what the earlier ones
 * set up. Going to the background stops the director's animation and coming back restarts it.
 */
#include "foundation/GameApplication.h"

#include "engine/app/FrameLoop.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "foundation/AppPlatform.h"
#include "foundation/FirstScene.h"
#include "foundation/GameData.h"

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kDesignHeight = 1136.0f;
constexpr float kTallestFixedHeightRatio = 1.65f;
constexpr int kAnalyticsDispatchPeriod = 120;

}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

// Hands the request to the frame loop, so it has to run before onLaunch opens the view through
// that same loop.
void GameApplication::initContextAttributes() {
  eng::ContextAttributes attributes;
  attributes.redBits = 8;
  attributes.greenBits = 8;
  attributes.blueBits = 8;
  attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  eng::FrameLoop::getInstance()->setContextAttributes(attributes);
}

const std::vector<std::string>& GameApplication::resourceFolders() {
  static const std::vector<std::string> folders = {
      "adv",    "back",   "bgm",         "bullet",  "chara", "common", "debug",   "enemy",
      "fonts",  "game",   "label_skill", "map",     "music", "player", "ranking", "request",
      "result", "script", "select",      "setting", "sound", "title",
  };
  return folders;
}

GameApplication::DesignResolution GameApplication::chooseDesignResolution(eng::Size frame) {
  // Both branches keep the frame's shape and fix one side. A 768 x 1024 frame has ratio 1.33 and
  // becomes 852 x 1136; a 1080 x 1920 frame has ratio 1.78 and becomes 640 x about 1138.
  float ratio = frame.height / frame.width;
  if (ratio <= kTallestFixedHeightRatio) {
    return {eng::Size(frame.width * (kDesignHeight / frame.height), kDesignHeight),
            eng::ResolutionPolicy::FixedHeight};
  }
  return {eng::Size(kDesignWidth, frame.height * (kDesignWidth / frame.width)),
          eng::ResolutionPolicy::FixedWidth};
}

bool GameApplication::onLaunch() {
  eng::Director* director = eng::Director::getInstance();
  // The window takes the size the launcher asked for (--window); a headless run keeps its own.
  if (!director->getView()) eng::FrameLoop::getInstance()->openView(WINDOW_TITLE);
  director->setDisplayStats(false);
  director->setFrameInterval(1.0f / 60);

  DesignResolution design = chooseDesignResolution(director->getFrameSize());
  director->setDesignResolution(design.size.width, design.size.height, design.policy);

  for (const std::string& path : resourceFolders()) {
    eng::FileUtils::getInstance()->addSearchPath(path);
  }
  AppPlatform::InitGoogleAnalytics(kAnalyticsDispatchPeriod);
  // Reads the visible size through the screen anchors, so it must follow the design resolution.
  GameData::getInstance();

  // The scene is built before runWithScene is entered, so the resolution, search paths and save
  // data must already be in place here.
  director->runWithScene(FirstScene::create());
  return true;
}

// Only the frame loop stops: music, actions and scenes keep their state for the way back.
void GameApplication::onEnterBackground() {
  eng::Director::getInstance()->stopAnimation();
}

void GameApplication::onEnterForeground() {
  eng::Director::getInstance()->startAnimation();
}
