// The title, settings and ranking pages played with two fingers and cancelled touches: a page
// that has left the front keeps no dialog over it, a cancelled press never acts, and the menus
// go on answering.
#include <string>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ModalLayer.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SettingLayer.h"
#include "menus/TitleLayer.h"
#include "ranking/LogLayer.h"
#include "ranking/RankingLayer.h"

namespace {

class PageTouchesTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // With a name stored the ranking page opens without the name dialog.
    GameData::getInstance()->setUserName("p");
  }

  // The page brought to the front from the title's card, as a player does.
  MenuLayer* openPage(LAYER layer) {
    openMenu();
    const size_t cardOf[] = {0, 1, 2, 0};
    tap(title()->getCards().at(cardOf[layer]));
    stepSeconds(0.4f);
    return menu()->getPage(layer);
  }
  TitleLayer* title() const { return dynamic_cast<TitleLayer*>(menu()->getPage(LAYER_TITLE)); }

  static const eng::RefVector<TapSprite>& buttonsOf(MenuLayer* page) {
    if (auto* setting = dynamic_cast<SettingLayer*>(page)) return setting->getButtons();
    return dynamic_cast<RankingLayer*>(page)->getButtons();
  }

  static size_t dialogsOn(MenuLayer* page) {
    size_t count = 0;
    for (eng::Node* child : page->getChildren()) {
      if (dynamic_cast<ModalLayer*>(child) != nullptr) ++count;
    }
    return count;
  }

  // No page behind keeps a dialog, the page in front has one at most, and with no dialog in
  // front the title (reached by the page's back button when needed) still switches pages.
  void expectStillAnswering(MenuLayer* page, size_t backIndex) {
    for (int layer = 0; layer < MenuScene::PAGE_COUNT; ++layer) {
      MenuLayer* other = menu()->getPage(static_cast<LAYER>(layer));
      if (layer == menu()->getCurrentLayer()) {
        EXPECT_LE(dialogsOn(other), 1u);
      } else {
        EXPECT_EQ(dialogsOn(other), 0u) << "a dialog left on page " << layer;
      }
    }
    if (menu()->getCurrentLayer() != LAYER_TITLE) {
      if (dialogsOn(page) != 0) return;
      tap(buttonsOf(page).at(backIndex));
      stepSeconds(0.4f);
    }
    ASSERT_EQ(menu()->getCurrentLayer(), LAYER_TITLE);
    tap(title()->getCards().at(2));
    stepSeconds(0.4f);
    EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SETTING) << "the title did not answer";
  }
};

TEST_F(PageTouchesTest, TheBackButtonAndAnotherLiftedInOneFrameLeaveNoDialogBehind) {
  struct Case {
    LAYER layer;
    size_t back;
    size_t other;
    const char* name;
  };
  const Case cases[] = {
      {LAYER_SETTING, 6, 7, "settings: back + request"},
      {LAYER_SETTING, 6, 1, "settings: back + sound off"},
      {LAYER_RANKING, 1, 0, "ranking: back + difficulty"},
      {LAYER_RANKING, 1, 2, "ranking: back + record"},
      {LAYER_RANKING, 1, 3, "ranking: back + list toggle"},
  };
  for (const Case& c : cases) {
    for (bool backFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (backFirst ? ", back first" : ", back second"));
      MenuLayer* page = openPage(c.layer);
      const eng::Vec2 back = worldCentre(buttonsOf(page).at(c.back));
      const eng::Vec2 other = worldCentre(buttonsOf(page).at(c.other));
      touch(Phase::Began, 1, backFirst ? back : other);
      touch(Phase::Began, 2, backFirst ? other : back);
      stepFrames(2);
      eng::InputDispatcher::getInstance()->dispatchTouches(
          Phase::Ended, {{1, backFirst ? back : other}, {2, backFirst ? other : back}});
      stepSeconds(0.5f);
      expectStillAnswering(page, c.back);
    }
  }
}

TEST_F(PageTouchesTest, ACancelledPressNeverActsWhenItsTouchIdComesBack) {
  struct Case {
    LAYER layer;
    size_t pressed;  // cancelled
    size_t tapped;
    const char* name;
    LAYER front;  // afterwards
    bool dialog;  // on the page in front
    bool soundOn;
  };
  const Case cases[] = {
      {LAYER_SETTING, 6, 1, "settings: back cancelled, sound off tapped", LAYER_SETTING, false,
       false},
      {LAYER_SETTING, 7, 6, "settings: request cancelled, back tapped", LAYER_TITLE, false, true},
      {LAYER_SETTING, 1, 7, "settings: sound off cancelled, request tapped", LAYER_SETTING, true,
       true},
      {LAYER_RANKING, 1, 2, "ranking: back cancelled, record tapped", LAYER_RANKING, true, true},
      {LAYER_RANKING, 2, 1, "ranking: record cancelled, back tapped", LAYER_TITLE, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BgmPlayer::getInstance().setSoundOn(true);
    MenuLayer* page = openPage(c.layer);
    touch(Phase::Began, 1, worldCentre(buttonsOf(page).at(c.pressed)));
    stepFrames(2);
    touch(Phase::Cancelled, 1, worldCentre(buttonsOf(page).at(c.pressed)));
    EXPECT_FALSE(buttonsOf(page).at(c.pressed)->isPressed());
    tap(buttonsOf(page).at(c.tapped));
    stepSeconds(0.5f);
    EXPECT_EQ(menu()->getCurrentLayer(), c.front);
    EXPECT_EQ(dialogsOn(page), c.dialog ? 1u : 0u);
    EXPECT_EQ(BgmPlayer::getInstance().getSoundOn(), c.soundOn);
  }
}

TEST_F(PageTouchesTest, TheTitleCardsSwitchOnceForTwoFingersAndNeverForACancelledPress) {
  // Two cards lifted in one frame: the first switch wins and the page is in front alone.
  openMenu();
  const eng::Vec2 free = worldCentre(title()->getCards().at(0));
  const eng::Vec2 settings = worldCentre(title()->getCards().at(2));
  touch(Phase::Began, 1, free);
  touch(Phase::Began, 2, settings);
  eng::InputDispatcher::getInstance()->dispatchTouches(Phase::Ended, {{1, free}, {2, settings}});
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SELECT);
  stepSeconds(0.5f);
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SELECT);
  for (FlipButton* card : title()->getCards()) EXPECT_EQ(card->getState(), FRONT);

  // A cancelled press on a card, then a touch with the same id that begins and ends away from
  // the cards: the cancelled press is gone and acts on nothing.
  openMenu();
  touch(Phase::Began, 1, settings);
  stepFrames(5);
  touch(Phase::Cancelled, 1, settings);
  EXPECT_EQ(title()->getCards().at(2)->getState(), FRONT);
  touch(Phase::Began, 1, eng::Vec2(320, 700));
  touch(Phase::Ended, 1, eng::Vec2(330, 700));
  stepSeconds(0.5f);
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_TITLE);
  for (FlipButton* card : title()->getCards()) EXPECT_EQ(card->getState(), FRONT);
  tap(title()->getCards().at(2));
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SETTING);
}

}  // namespace
