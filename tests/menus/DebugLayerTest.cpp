/*
 * Drives the debug dialog by touch and checks the outcome in the game data, the scene tree or the
 * log. The tests open a dialog over a menu scene, find a button through the label lying at its
 * position, and press it with the down and the up one frame apart. Within a test the presses build
 * on each other, so their order matters.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Label.h"
#include "foundation/GameData.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/DebugLayer.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/TestScene.h"
#include "ranking/InputTextLayer.h"
#include "ranking/RequestLayer.h"

namespace {

class DebugLayerTest : public MenuFixture {
 protected:
  // A debug dialog over a menu scene, as a developer would open it.
  DebugLayer* openDebug() {
    openMenu();
    DebugLayer* dialog = DebugLayer::create();
    menu()->addChild(dialog, 100);
    return dialog;
  }
  // The button under the label with that text.
  static TapSprite* buttonLabelled(DebugLayer* dialog, const std::string& text) {
    // Labels and buttons are separate lists, paired only by exactly equal positions. A label with
    // the right text but no button at its spot does not end the search. No pair gives null, which
    // press() reports as a failure.
    for (eng::Node* child : dialog->getChildren()) {
      auto* label = dynamic_cast<eng::Label*>(child);
      if (label == nullptr || label->getString() != text) continue;
      for (TapSprite* button : dialog->getButtons()) {
        if (button->getPosition() == label->getPosition()) return button;
      }
    }
    return nullptr;
  }
  // The action fires as the finger goes down.
  void press(TapSprite* button) {
    // This leaves only the helper: the test records the failure and goes on to its next line.
    ASSERT_NE(button, nullptr);
    // The action may remove the button (and the dialog) before the finger is lifted.
    const eng::Vec2 at = worldCentre(button);
    touch(Phase::Began, 1, at);
    stepFrames(1);
    touch(Phase::Ended, 1, at);
    stepFrames(1);
  }
  GameData* data() { return GameData::getInstance(); }
};

TEST_F(DebugLayerTest, ButtonsChangeTheSaveData) {
  DebugLayer* dialog = openDebug();
  ASSERT_EQ(dialog->getButtons().size(), 14u);

  press(buttonLabelled(dialog, "ルーシ"));
  press(buttonLabelled(dialog, "ミカ"));
  EXPECT_EQ(data()->getUnlockedCharacter(),
            (std::vector<Util::PLAYER>{Util::PLAYER_LUC, Util::PLAYER_MIK}));

  // Set before the press, because the unlock is then read back for this same stage.
  data()->setStage(Util::STAGE_2);
  press(buttonLabelled(dialog, "ゴッド"));
  EXPECT_EQ(data()->getStageDifficultUnlock(Util::STAGE_2), Util::DIFFICULT_UNLOCK_GOD);

  data()->setPlayer(Util::PLAYER_ERI);
  press(buttonLabelled(dialog, "メイン全装備"));
  EXPECT_EQ(data()->getBullets(Util::PLAYER_ERI),
            (std::vector<Util::BULLET_TYPE>{Util::BULLET_TYPE(8), Util::BULLET_TYPE(10),
                                            Util::BULLET_TYPE(15)}));

  // Comparing with the value read just before keeps the check independent of the starting total: 1
  // must become 1001.
  const int before = data()->getExp();
  press(buttonLabelled(dialog, "経験値付与"));
  EXPECT_EQ(data()->getExp(), before + 1000);

  // Pressed last, since it wipes what the earlier presses stored; the two characters unlocked
  // above make the empty list meaningful.
  press(buttonLabelled(dialog, "全データ初期化"));
  EXPECT_TRUE(data()->getUnlockedCharacter().empty());
}

TEST_F(DebugLayerTest, FormsOpenOverTheDialogAndBackCloses) {
  DebugLayer* dialog = openDebug();
  press(buttonLabelled(dialog, "form"));
  EXPECT_NE(find<RequestLayer>(dialog), nullptr);
  // Taken away by hand so that the dialog alone is left for the next button.
  find<RequestLayer>(dialog)->removeFromParent();
  press(buttonLabelled(dialog, "名前入力"));
  EXPECT_NE(find<InputTextLayer>(dialog), nullptr);
  find<InputTextLayer>(dialog)->removeFromParent();
  press(buttonLabelled(dialog, "back"));
  // Searched from the menu, not through the dialog pointer, which may no longer be valid once the
  // dialog has closed.
  EXPECT_EQ(find<DebugLayer>(menu()), nullptr);
}

TEST_F(DebugLayerTest, TheTestSceneIsAWhitePageWithNoWayBack) {
  DebugLayer* dialog = openDebug();
  press(buttonLabelled(dialog, "testScene"));
  TestScene* test = runningLayer<TestScene>();
  ASSERT_NE(test, nullptr);
  // Starts capturing only now, so the expected line must come from the back key or the tap, not
  // from opening the scene.
  eng::LogCapture log;
  backKey();
  tapAt(eng::Vec2(320, 568));
  stepFrames(2);
  EXPECT_TRUE(log.contains("TestScene back"));
  // The same pointer shows that the layer is still the running one, not a new copy.
  EXPECT_EQ(runningLayer<TestScene>(), test);
}

}  // namespace
