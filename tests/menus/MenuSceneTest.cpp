/*
 * Plays the menu scene with scripted taps, back-key presses and stepped time, then checks the page
 * in front, stacking, opacity, sounds and log lines. Each test opens its own scene with openMenu
 * and reaches its controls through the small lookup helpers. Input is dropped while a page switch
 * fades, so tests step past the fade before they touch the new page. Sounds and log lines count
 * from the last clearSounds and from where LogCapture is built, so where those stand decides what
 * a check can see.
 */
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "foundation/MenuLayer.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SelectLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SnowLayer.h"
#include "menus/TitleLayer.h"
#include "ranking/RankingLayer.h"

namespace {

using MenuSceneTest = MenuFixture;

TitleLayer* titleOf(MenuScene* scene) {
  return dynamic_cast<TitleLayer*>(scene->getPage(LAYER_TITLE));
}

// The card of the title page: 0 free play, 1 ranking, 2 settings.
FlipButton* card(MenuScene* scene, size_t index) {
  return titleOf(scene)->getCards().at(index);
}

// The back button of the settings and selection pages.
TapSprite* backButtonOf(MenuLayer* page) {
  // The indexes are places in each page's own button list, so reordering a list breaks this
  // lookup. Other pages, ranking included, give null.
  if (auto* setting = dynamic_cast<SettingLayer*>(page)) return setting->getButtons().at(6);
  if (auto* select = dynamic_cast<SelectLayer*>(page)) return select->getButtons().at(0);
  return nullptr;
}

TEST_F(MenuSceneTest, StartsOnTheTitlePageWithAllFourPagesAndTheTitleMusic) {
  MenuScene* scene = openMenu();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_TITLE);
  EXPECT_NE(dynamic_cast<TitleLayer*>(scene->getPage(LAYER_TITLE)), nullptr);
  EXPECT_NE(dynamic_cast<RankingLayer*>(scene->getPage(LAYER_RANKING)), nullptr);
  EXPECT_NE(dynamic_cast<SettingLayer*>(scene->getPage(LAYER_SETTING)), nullptr);
  EXPECT_NE(dynamic_cast<SelectLayer*>(scene->getPage(LAYER_SELECT)), nullptr);
  // Indexed by LAYER value, so it needs one entry for each page: the page in front stands at 2,
  // the others share 1, and the snow at 4 stays above them all.
  const int zs[] = {2, 1, 1, 1};
  for (int layer = 0; layer < MenuScene::PAGE_COUNT; ++layer) {
    EXPECT_EQ(scene->getPage(static_cast<LAYER>(layer))->getLocalZOrder(), zs[layer]);
  }
  EXPECT_EQ(scene->getSnowLayer()->getLocalZOrder(), 4);
  const auto music = audio->getCalls("playBackgroundMusic");
  // Exactly one call shows that building the other three pages starts no music; the assert also
  // guards the music[0] reads.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].file, "m706_title.mp3");
  EXPECT_TRUE(music[0].loop);
  // The title page's snow falls from the start.
  EXPECT_TRUE(titleOf(scene)->isUpdateScheduled());
}

TEST_F(MenuSceneTest, TitleCardsSwitchPagesWithTheirSoundsAfterTheSwitch) {
  struct Case {
    size_t card;
    LAYER page;
    std::vector<std::string> music;  // after the title music of the new scene
  };
  const Case cases[] = {
      {0, LAYER_SELECT, {}},
      {1, LAYER_RANKING, {"m707_ranking.mp3"}},
      {2, LAYER_SETTING, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // A new scene puts every case back on the title. Its title music is cleared next, so only
    // sounds caused by the tap are compared.
    MenuScene* scene = openMenu();
    clearSounds();
    eng::LogCapture log;
    tap(card(scene, c.card));
    EXPECT_EQ(scene->getCurrentLayer(), c.page);
    EXPECT_TRUE(log.contains("setLayerAnimation 0 -> " + std::to_string(c.page)));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide.mp3"});
    EXPECT_EQ(musicPlayed(), c.music);
    MenuLayer* page = scene->getPage(c.page);
    EXPECT_EQ(page->getLocalZOrder(), 2);
    EXPECT_EQ(scene->getPage(LAYER_TITLE)->getLocalZOrder(), 1);
    // Straight after the tap the fade is still running; 0.35 s is enough for it to reach full
    // opacity.
    EXPECT_LT(page->getOpacity(), 255);
    stepSeconds(0.35f);
    EXPECT_EQ(page->getOpacity(), 255);
    // The old page stays opaque behind the new one.
    EXPECT_EQ(scene->getPage(LAYER_TITLE)->getOpacity(), 255);
  }
}

TEST_F(MenuSceneTest, TouchesAndTheBackKeyAreIgnoredDuringTheSwitch) {
  MenuScene* scene = openMenu();
  tap(card(scene, 2));
  ASSERT_EQ(scene->getCurrentLayer(), LAYER_SETTING);
  TapSprite* back = backButtonOf(scene->getPage(LAYER_SETTING));
  // A touch that reached the snow would add ten flakes. Flakes already falling last about a
  // second, so the count must be compared soon, here after little more than 0.1 s.
  const size_t flakes = scene->getSnowLayer()->getChildrenCount();

  eng::LogCapture log;
  stepSeconds(0.1f);
  tap(back);
  backKey();
  stepFrames(1);
  // Neither the page nor the snow layer saw the tap, and the back key was lost.
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_SETTING);
  EXPECT_EQ(scene->getSnowLayer()->getChildrenCount(), flakes);
  EXPECT_FALSE(log.contains("back key"));
  EXPECT_FALSE(log.contains("MenuScene::onTouchBegan"));

  // With the 0.1 s above, this passes the end of the fade, and the same key and button now work.
  // The log had no "back key" line until here, so it can only come from this second press.
  stepSeconds(0.3f);
  backKey();
  EXPECT_TRUE(log.contains("back key"));
  tap(back);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_TITLE);
}

TEST_F(MenuSceneTest, BackButtonsReturnToTheTitleWithTheCancelSoundFirst) {
  // Cards 0 and 2 open the selection and settings pages, the two that backButtonOf knows.
  for (size_t cardIndex : {size_t{0}, size_t{2}}) {
    SCOPED_TRACE(cardIndex);
    MenuScene* scene = openMenu();
    tap(card(scene, cardIndex));
    stepSeconds(0.4f);
    MenuLayer* page = scene->getPage(scene->getCurrentLayer());
    clearSounds();
    eng::LogCapture log;
    tap(backButtonOf(page));
    EXPECT_EQ(scene->getCurrentLayer(), LAYER_TITLE);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"cancel.mp3"});
    // The sound is asked for before the switch starts.
    const auto lines = log.messages();
    ASSERT_FALSE(lines.empty());
    // The switch must be the last thing logged, so a sound request logged after it would fail
    // here.
    EXPECT_NE(lines.back().find("setLayerAnimation"), std::string::npos);
  }
}

TEST_F(MenuSceneTest, TheBackKeyGoesToThePageInFrontAndNeverSwitchesPages) {
  struct Case {
    int card;  // -1: stay on the title page
    LAYER page;
    const char* logLine;
  };
  const Case cases[] = {
      {-1, LAYER_TITLE, nullptr},
      {2, LAYER_SETTING, "back key"},
      {0, LAYER_SELECT, "select back"},
      {1, LAYER_RANKING, "RankingLayer back key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    MenuScene* scene = openMenu();
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (c.card >= 0) tap(card(scene, static_cast<size_t>(c.card)));
    stepSeconds(0.4f);
    // Opened only after the switch has finished, so its setLayerAnimation line is not caught; the
    // title case expects no message at all.
    eng::LogCapture log;
    backKey();
    stepSeconds(0.4f);
    EXPECT_EQ(scene->getCurrentLayer(), c.page);
    if (c.logLine != nullptr) {
      EXPECT_TRUE(log.contains(c.logLine));
    } else {
      EXPECT_TRUE(log.messages().empty());
    }
  }
}

TEST_F(MenuSceneTest, EveryTouchDownThrowsTenFlakesThatAreGoneAfterASecond) {
  MenuScene* scene = openMenu();
  SnowLayer* snow = scene->getSnowLayer();
  // An empty part of the title page.
  tapAt(eng::Vec2(320, 700));
  EXPECT_EQ(snow->getChildrenCount(), 10u);
  tapAt(eng::Vec2(320, 700));
  EXPECT_EQ(snow->getChildrenCount(), 20u);
  // The first ten flakes were still alive when the second ten came, hence 20; 1.1 s outlasts both
  // bursts.
  stepSeconds(1.1f);
  EXPECT_EQ(snow->getChildrenCount(), 0u);
}

TEST_F(MenuSceneTest, ThePageHooksRunAtTheStartAndAfterTheFade) {
  MenuScene* scene = openMenu();
  TitleLayer* title = titleOf(scene);
  tap(card(scene, 0));
  // The title keeps snowing and its card stays turned until 0.3 s after the choice.
  stepSeconds(0.2f);
  EXPECT_TRUE(title->isUpdateScheduled());
  EXPECT_NE(card(scene, 0)->getState(), FRONT);
  // 0.2 s + 0.15 s = 0.35 s, just past the 0.3 s at which the title stops snowing and its cards
  // are turned back.
  stepSeconds(0.15f);
  EXPECT_FALSE(title->isUpdateScheduled());
  for (FlipButton* c : title->getCards()) EXPECT_EQ(c->getState(), FRONT);
  // Back in front, the snow resumes.
  tap(backButtonOf(scene->getPage(LAYER_SELECT)));
  // Checked with no further time stepped: the hook for coming to the front runs as the switch
  // starts, while the one for leaving waits for the fade.
  EXPECT_TRUE(title->isUpdateScheduled());
}

TEST_F(MenuSceneTest, SlidingFromTheRankingCardOntoFreePlayOpensTheSelection) {
  MenuScene* scene = openMenu();
  const eng::Vec2 ranking = worldCentre(card(scene, 1));
  const eng::Vec2 free = worldCentre(card(scene, 0));
  touch(Phase::Began, 1, ranking);
  stepSeconds(0.3f);
  touch(Phase::Moved, 1, free);
  // Time for both turns: the ranking card back to its front and the free-play card over to its
  // back. The card under the finger at the lift, not the one first pressed, chooses the page.
  stepSeconds(0.5f);
  EXPECT_EQ(card(scene, 1)->getState(), FRONT);
  EXPECT_EQ(card(scene, 0)->getState(), BACK);
  touch(Phase::Ended, 1, free);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_SELECT);
}

TEST_F(MenuSceneTest, ASecondFingerMovingOffAHeldCardTurnsItToItsFront) {
  MenuScene* scene = openMenu();
  const eng::Vec2 free = worldCentre(card(scene, 0));
  const eng::Vec2 away(320, 700);
  touch(Phase::Began, 1, free);
  stepSeconds(0.3f);
  ASSERT_EQ(card(scene, 0)->getState(), BACK);
  touch(Phase::Began, 2, away);
  // Finger 2 never touches the card, yet its move outside it turns the card while finger 1 is
  // still holding.
  touch(Phase::Moved, 2, away + eng::Vec2(0, 10));
  stepSeconds(0.5f);
  EXPECT_EQ(card(scene, 0)->getState(), FRONT);
  // The holder's lift on the card still opens its page, the second finger's lift nothing more.
  touch(Phase::Ended, 1, free);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_SELECT);
  touch(Phase::Ended, 2, away);
  stepSeconds(0.5f);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_SELECT);
}

}  // namespace
