#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/launch/GameScenes.h"
#include "menus/MenuScene.h"
#include "menus/SplashScene.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"
#include "support/HeadlessGame.h"

namespace {

eng::Scene* namedScene(const char* name) {
  eng::Scene* scene = eng::Scene::create();
  scene->setName(name);
  return scene;
}
eng::Scene* firstScene() {
  return namedScene("first");
}
eng::Scene* secondScene() {
  return namedScene("second");
}
eng::Scene* otherScene() {
  return namedScene("other");
}

template <class T>
bool runs() {
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running == nullptr) return false;
  for (eng::Node* child : running->getChildren()) {
    if (dynamic_cast<T*>(child) != nullptr) return true;
  }
  return false;
}

class SceneSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    game.useTempFolder("scenes", false);
    HeadlessGame::installNullAudio();
    ASSERT_TRUE(game.useFakeServer());
    HeadlessGame::startDirector();
    GameData::getInstance();
    PlayData::destructInstance();
  }
  void TearDown() override {
    HeadlessGame::clearScene();
    PlayData::destructInstance();
    game.close();
  }

  HeadlessGame game;
};

// A switch to a name nobody registered (a typo, a table filled too late) says which name it was
// and leaves the running scene as it is.
TEST_F(SceneSwitches, UnknownNameLogsAndKeepsTheRunningScene) {
  SceneRegistry registry;
  registry.add("other", &otherScene);
  eng::Scene* running = eng::Scene::create();
  HeadlessGame::runScene(running);

  for (const std::string name : {"nowhere", "", "Other"}) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    EXPECT_FALSE(registry.has(name));
    EXPECT_EQ(registry.create(name), nullptr);
    EXPECT_FALSE(registry.replaceScene(name));
    HeadlessGame::stepFrames(1);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), running);
    EXPECT_TRUE(log.contains("\"" + name + "\"")) << "the log does not name the scene";
  }
}

// The launch and every test fixture fill the one table; filling it again must neither list a
// name twice nor keep an old factory.
TEST_F(SceneSwitches, ANameAddedAgainTakesTheNewFactoryInItsOldPlace) {
  SceneRegistry registry;
  registry.add("a", &firstScene);
  registry.add("b", &otherScene);
  registry.add("a", &secondScene);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"a", "b"}));

  EXPECT_TRUE(registry.replaceScene("a"));
  HeadlessGame::stepFrames(1);
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->getName(), "second");
}

// Every name the launch registers builds the scene its switches mean, in the order the
// launcher's --first-scene lists them.
TEST_F(SceneSwitches, TheLaunchRegistersEveryScene) {
  SceneRegistry registry;
  GameScenes::registerAll(registry);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"splash", "menu", "stage", "adv"}));

  const struct {
    const char* name;
    std::function<bool()> built;
  } cases[] = {
      {SceneRegistry::SPLASH, runs<SplashScene>},
      {SceneRegistry::MENU, runs<MenuScene>},
      {SceneRegistry::STAGE, runs<StageScene>},
      {SceneRegistry::ADV, runs<AdvScene>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(registry.replaceScene(c.name));
    HeadlessGame::stepFrames(1);
    EXPECT_TRUE(c.built());
  }
}

}  // namespace
