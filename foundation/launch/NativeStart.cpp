/*
 * Brings the process from a command line to a running game, in an order that matters. Scene names
 * are registered first, because checking the requested first scene depends on them. The data
 * folder is then chosen and locked before the later steps can touch the save. Seed, server
 * address, audio and scripted input follow, and the application's run result becomes the exit
 * code. Each early return leaves before the application object exists.
 */
#include "foundation/launch/NativeStart.h"

#include <cstdio>
#include <memory>

#include "engine/app/LaunchOptions.h"
#include "engine/app/RunConfig.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/AndroidLog.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/scene/Director.h"
#include "foundation/FirstScene.h"
#include "foundation/GameApplication.h"
#include "foundation/SceneRegistry.h"
#include "foundation/launch/GameScenes.h"
#include "ranking/NetworkData.h"

namespace {

eng::RunConfig runConfigFor(const eng::LaunchOptions& options) {
  eng::RunConfig config;
  config.headless = options.headless;
  if (options.hasWindowSize()) {
    config.frameSize = eng::Size(static_cast<float>(options.windowWidth),
                                 static_cast<float>(options.windowHeight));
  }
  // -1 stands for no limit, so a run without the option does not end by frame count.
  config.frameLimit = options.hasFrameLimit() ? static_cast<long>(options.frames) : -1;
  config.screenshots = options.screenshots;
  config.stats = options.stats;
  config.renderer = options.renderer;
  return config;
}

}  // namespace

extern "C" int halvoreen_start(int argc, char** argv) {
  eng::AndroidLog::debug("main", "halvoreen_start");
  // Before anything asks for a scene by name: --first-scene below, the launch, every switch.
  GameScenes::registerAll(*SceneRegistry::getInstance());

  eng::LaunchOptions options;
  int exitCode = eng::LaunchOptions::parseCommandLine(argc, argv, options);
  // A negative result means carry on; zero or above is a finished exit code, so zero also ends the
  // start here.
  if (exitCode >= 0) return exitCode;
  if (!FirstScene::isKnown(options.firstScene)) {
    std::string known;
    // Each name brings its own leading space, which is why the message has none after "known:".
    for (const std::string& name : FirstScene::names()) known += " " + name;
    std::fprintf(stderr, "--first-scene: unknown scene \"%s\" (known:%s)\n",
                 options.firstScene.c_str(), known.c_str());
    return eng::LaunchOptions::kUsageError;
  }
  FirstScene::select(options.firstScene);

  // Must come before the lock, which is taken on whatever folder getDataDir() returns; set later,
  // the lock would guard a different folder from the one in use.
  if (!options.dataDir.empty()) eng::FileUtils::getInstance()->setDataDir(options.dataDir);
  // Two copies on one save would each overwrite the other's progress: the second one leaves
  // before it reads or writes anything.
  std::string lockError;
  switch (eng::DataFolderLock::acquire(eng::FileUtils::getInstance()->getDataDir(), lockError)) {
    case eng::DataFolderLock::Result::Held:
      break;
    case eng::DataFolderLock::Result::InUse:
      eng::logAt(eng::LogLevel::Error, "main", "%s; not starting a second one", lockError.c_str());
      return eng::LaunchOptions::kDataFolderInUse;
    // Failing to get a lock is not proof of a second copy, so the game still starts, with a
    // warning. Only InUse stops it.
    case eng::DataFolderLock::Result::Unavailable:
      eng::logAt(eng::LogLevel::Warning, "main", "%s; starting without the one-copy guard",
                 lockError.c_str());
      break;
  }
  // A separate flag tells whether a seed was given, so no seed value has to be reserved to mean
  // "none".
  if (options.hasSeed) eng::Random::getInstance()->seed(options.seed);
  if (!options.serverUrl.empty()) NetworkData::getInstance()->setServerAddress(options.serverUrl);
  eng::Audio::installForLaunch(options.headless);
  if (!options.inputEvents.empty()) {
    // The dispatcher takes ownership of the scripted source; it is added before run() so that it
    // is in place when the game starts.
    eng::InputDispatcher::getInstance()->addSource(
        std::make_unique<eng::ScriptedInput>(options.inputEvents));
  }

  // Lives until the process ends, as the platform expects of the application object.
  static GameApplication* application = new GameApplication();
  return application->run(runConfigFor(options));
}
