// The story position and the opening story scene: the stored keys, the switch to the stage at
// the story's end, the back key, and a layer resumed from the stored position.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "stage/StageScene.h"
#include "story/AdvData.h"
#include "story/AdvLayer.h"
#include "story/AdvScene.h"
#include "story/NVLMessage.h"
#include "story/StoryFixture.h"
#include "story/StoryHost.h"

namespace {

// Runs the real AdvScene, or a bare AdvLayer, where other story tests would use open(). `host`
// therefore stays null, and the outcome is read from the scene that is running, the stored
// settings and the log.
class StoryPosition : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    GameData::getInstance();
    // PlayData is shared by the whole process; dropping it before and after each test keeps one
    // test's state out of the next.
    PlayData::destructInstance();
  }
  void TearDown() override {
    StoryFixture::TearDown();
    PlayData::destructInstance();
  }

  AdvScene* runStoryScene() {
    eng::Director* director = eng::Director::getInstance();
    director->replaceScene(AdvScene::createScene());
    // One frame is stepped so that the replacement has happened before the new scene is looked up.
    eng::FrameLoop::getInstance()->step();
    return find<AdvScene>();
  }

  // Searches the direct children of the running scene and returns the first of type T, or null.
  // The tests use null as proof that a scene has been left.
  template <class T>
  T* find() const {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    for (eng::Node* child : running->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
};

TEST_F(StoryPosition, KeysReadTheirDefaultsAndKeepWhatIsWritten) {
  AdvData* data = AdvData::getInstance();
  EXPECT_EQ(data->getScript(), "");
  EXPECT_EQ(data->getMessageMode(), Adv::ADV);
  data->setScript("s7910.txt");
  data->setMessageMode(Adv::FADEB);
  data->setLineNumber(7);
  eng::SettingsStore* store = eng::SettingsStore::getInstance();
  EXPECT_EQ(store->getString("readingScript", "?"), "s7910.txt");
  // The kind is stored as a number. FADEB is 3, and the values tried further down lie on both
  // sides of the range: -1 below it, 4 just above.
  EXPECT_EQ(store->getInt("advMode", -1), 3);
  EXPECT_EQ(data->getLineNumber(), 7);

  // The line number is never stored; a damaged kind reads as the framed window.
  eng::SettingsStore::closeInstance();
  EXPECT_EQ(data->getScript(), "s7910.txt");
  // Fetched again because the earlier pointer belonged to the instance just closed.
  store = eng::SettingsStore::getInstance();
  for (int damaged : {-1, 4, 99}) {
    store->setInt("advMode", damaged);
    EXPECT_EQ(data->getMessageMode(), Adv::ADV);
  }
}

TEST_F(StoryPosition, OpeningStoryStoresWhereItStoppedAndStartsTheStageInTheSameFrame) {
  writeFile("s7900.txt", "mode,adv\nmes,A\nmode,nvl\nmes,B\nstage\nmes,never\n");
  AdvScene* scene = runStoryScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->getAdvLayer(), nullptr);
  // Four taps carry the story past its two messages. After each of the first three the story scene
  // must still be there; `i` tells which tap broke that.
  for (int i = 0; i < 3; ++i) {
    tap();
    stepFrames(1);
    ASSERT_NE(find<AdvScene>(), nullptr) << i;
  }
  tap();
  stepFrames(1);  // reads "stage": the story ends and the stage comes in at this frame's end
  EXPECT_NE(find<StageScene>(), nullptr);
  EXPECT_EQ(find<AdvScene>(), nullptr);
  eng::SettingsStore* store = eng::SettingsStore::getInstance();
  EXPECT_EQ(store->getString("readingScript", ""), "s7900.txt");
  EXPECT_EQ(store->getInt("advMode", -1), Adv::NVL);
  EXPECT_EQ(AdvData::getInstance()->getLineNumber(), 5);
  EXPECT_TRUE(log.contains("setData name:s7900.txt line:5 mode:1"));
}

TEST_F(StoryPosition, StoredScriptIsTheTargetOfTheLastJump) {
  // The second script sets no mode of its own, so the FADE expected at the end was carried across
  // the jump.
  writeFile("s7900.txt", "mode,fade\ngoto,s7990.txt\n");
  writeFile("s7990.txt", "mes,x\nstage\n");
  runStoryScene();
  tap();
  tap();
  stepFrames(1);
  EXPECT_NE(find<StageScene>(), nullptr);
  EXPECT_EQ(AdvData::getInstance()->getScript(), "s7990.txt");
  EXPECT_EQ(AdvData::getInstance()->getMessageMode(), Adv::FADE);
}

TEST_F(StoryPosition, SkipTapEndsTheOpeningStoryAndStartsTheStage) {
  writeFile("s7900.txt", "mode,adv\nnext\nmes,長い長い文章@nまだ続く\nmes,B\nmode,nvl\n");
  AdvScene* scene = runStoryScene();
  ASSERT_NE(scene, nullptr);
  stepFrames(2);
  // The scene made this layer, not open(), so it is assigned by hand; skipButtonCentre() finds the
  // window through `layer`.
  layer = scene->getAdvLayer();
  tap(skipButtonCentre());
  stepFrames(1);
  EXPECT_NE(find<StageScene>(), nullptr);
  EXPECT_EQ(AdvData::getInstance()->getLineNumber(), 3);
  EXPECT_EQ(AdvData::getInstance()->getMessageMode(), Adv::ADV);
}

TEST_F(StoryPosition, BackKeyDuringTheOpeningStoryOnlyLogs) {
  writeFile("s7900.txt", "mode,adv\nmes,A\n");
  AdvScene* scene = runStoryScene();
  backKey();
  stepFrames(3);
  EXPECT_TRUE(log.contains("advScene back"));
  EXPECT_EQ(find<AdvScene>(), scene);
  // Still animating after three frames: the key neither completed the message nor closed the
  // scene.
  EXPECT_EQ(scene->getAdvLayer()->getWindow()->getState(), Message::ANIMATION);
}

TEST_F(StoryPosition, LayerWithoutANameResumesFromTheStoredPosition) {
  writeFile("r.txt", "mode,adv\nmes,skipped\nname,x\nmes,resumed\n");
  AdvData* data = AdvData::getInstance();
  data->setScript("r.txt");
  data->setLineNumber(2);
  data->setMessageMode(Adv::NVL);
  AdvLayer* resumed = AdvLayer::create();
  ASSERT_NE(resumed, nullptr);
  EXPECT_NE(dynamic_cast<NVLMessage*>(resumed->getWindow()), nullptr);
  EXPECT_EQ(resumed->getMode(), Adv::NVL);
  // No frame has been stepped yet: create() itself reads on from `name,x` to the next message.
  EXPECT_TRUE(log.contains("text:resumed"));
  EXPECT_FALSE(log.contains("text:skipped"));

  // A position that points outside the script ends it instead of reading past the lines.
  data->setLineNumber(-3);
  AdvLayer* outside = AdvLayer::create();
  ASSERT_NE(outside, nullptr);
  EXPECT_FALSE(outside->read());
  // AdvData is a shared object, so the bad position is reset rather than left for later tests.
  data->setLineNumber(0);
}

}  // namespace
