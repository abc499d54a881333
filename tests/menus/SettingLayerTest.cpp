#include <functional>
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SettingLayer.h"
#include "menus/TitleLayer.h"
#include "ranking/RequestLayer.h"
#include "support/FakeHttpTransport.h"

namespace {

class SettingLayerTest : public MenuFixture {
 protected:
  // Clears the sounds last, so the tap on the card and the page change don't count in a test's own
  // checks. The cast gives null if the page is of another type, hence the null check before
  // buttons are used.
  SettingLayer* openSettings() {
    openMenu();
    tap(find<TitleLayer>(menu())->getCards().at(2));
    stepSeconds(0.4f);
    clearSounds();
    return dynamic_cast<SettingLayer*>(menu()->getPage(LAYER_SETTING));
  }
  TapSprite* button(SettingLayer* page, size_t index) { return page->getButtons().at(index); }
  eng::SettingsStore* store() { return eng::SettingsStore::getInstance(); }
};

TEST_F(SettingLayerTest, EachButtonStoresItsValueWhenReleased) {
  struct Case {
    size_t button;
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> stored;
  };
  GameData* data = GameData::getInstance();
  // Each arrange sets the opposite value, so a button that does nothing fails its case. The store
  // is read with the wrong answer as default: for "sound off" a missing key reads as true, and the
  // case fails instead of passing by luck.
  const Case cases[] = {
      {1, "sound off", [] { BgmPlayer::getInstance().setSoundOn(true); },
       [this] {
         return !store()->getBool("sound", true) && !BgmPlayer::getInstance().getSoundOn();
       }},
      {0, "sound on", [] { BgmPlayer::getInstance().setSoundOn(false); },
       [this] {
         return store()->getBool("sound", false) && BgmPlayer::getInstance().getSoundOn();
       }},
      {2, "story always", [data] { data->setAdvShowType(Util::ADV_SHOW_ONCE); },
       [data] { return data->getAdvShowType() == Util::ADV_SHOW_ALWAYS; }},
      {3, "story once", [data] { data->setAdvShowType(Util::ADV_SHOW_ALWAYS); },
       [this] { return store()->getInt("advShowType", -1) == Util::ADV_SHOW_ONCE; }},
      {4, "frames on", [data] { data->setCollosionVisible(false); },
       [this] { return store()->getBool("collision", false); }},
      {5, "frames off", [data] { data->setCollosionVisible(true); },
       [this] { return !store()->getBool("collision", true); }},
  };
  SettingLayer* page = openSettings();
  ASSERT_NE(page, nullptr);
  // Buttons 0 to 5 are the switches, 6 goes back and 7 opens the request form.
  ASSERT_EQ(page->getButtons().size(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    clearSounds();
    tap(button(page, c.button));
    EXPECT_TRUE(c.stored());
    // The switches play no effect.
    EXPECT_TRUE(effectsPlayed().empty());
  }
}

TEST_F(SettingLayerTest, SoundOnStartsTheTitleMusicAnewAndSoundOffStopsIt) {
  SettingLayer* page = openSettings();
  tap(button(page, 0));
  auto music = audio->getCalls("playBackgroundMusic");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].file, "m706_title.mp3");
  EXPECT_TRUE(music[0].loop);

  // Starts the record afresh, so the first start of the music isn't counted again below.
  clearSounds();
  tap(button(page, 1));
  EXPECT_EQ(audio->getCalls("stopBackgroundMusic").size(), 1u);
  tap(button(page, 0));
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"m706_title.mp3"});
  // Together with the play call above, this shows that the track restarts from its beginning and
  // isn't resumed.
  EXPECT_TRUE(audio->getCalls("resumeBackgroundMusic").empty());
}

TEST_F(SettingLayerTest, SlidingOffAButtonBeforeLiftingStoresNothing) {
  SettingLayer* page = openSettings();
  GameData::getInstance()->setCollosionVisible(false);
  const eng::Vec2 on = worldCentre(button(page, 4));
  // One finger id throughout makes this a single gesture. Released on the button it would store
  // true, as the "frames on" case shows; 300 points higher the value must stay false.
  touch(Phase::Began, 1, on);
  touch(Phase::Moved, 1, on + eng::Vec2(0, 300));
  touch(Phase::Ended, 1, on + eng::Vec2(0, 300));
  stepFrames(2);
  EXPECT_FALSE(GameData::getInstance()->getCollisionVisible());
}

TEST_F(SettingLayerTest, TheRequestFormOpensOverThePageAndTheBackKeyLeavesIt) {
  SettingLayer* page = openSettings();
  tap(button(page, 7));
  RequestLayer* form = find<RequestLayer>(page);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(effectsPlayed().empty());

  eng::LogCapture log;
  backKey();
  stepFrames(1);
  EXPECT_TRUE(log.contains("back key"));
  EXPECT_EQ(find<RequestLayer>(page), form);
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SETTING);

  // The form takes the touches: the back button under it does nothing.
  tap(button(page, 6));
  // As long as opening the page takes, so a page change set off by the tap would show by now.
  stepSeconds(0.4f);
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SETTING);

  tap(form->getSendButton());
  EXPECT_EQ(find<RequestLayer>(page), nullptr);
  // Guards back(), which is undefined on an empty vector.
  ASSERT_FALSE(transport->getRequests().empty());
  EXPECT_EQ(transport->getRequests().back().url, "http://ranking.test/app/halvoreen/request.php");
}

}  // namespace
