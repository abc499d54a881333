#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/SelectFixture.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "support/ScreenProbe.h"

// The numbers of the selection page and its pickers at the largest values they can show, read
// off the screen as drawn: no caption, icon or window edge may cover a digit.
namespace {

using NumberLayoutTest = SelectFixture;

using probe::lines;

TEST_F(NumberLayoutTest, NoCaptionCoversADigitAtTheLargestValues) {
  struct Case {
    const char* name;
    Util::PLAYER main;
    int exp;  // the main character's experience: 80000 is level 10, 37000 the largest step
    int heart;
  };
  const Case cases[] = {
      {"top level", Util::PLAYER_NAR, 80000, 100},
      {"longest way to the next level", Util::PLAYER_ERI, 37000, 100},
      {"level 10 of the third character", Util::PLAYER_LUC, 80000, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data()->setUnlockedCharacter(Util::PLAYER_LUC);
    data()->setUnlockedCharacter(Util::PLAYER_MIK);
    data()->setPlayer(c.main);
    data()->growPlayer(c.main, c.exp);
    data()->growSupportHeart(c.heart);
    data()->setHighScore(Util::STAGE_0, Util::DIFFICULT_EASY, 9999999);
    SelectLayer* page = openSelect({Util::STAGE_0});
    stepSeconds(0.5f);
    EXPECT_EQ(lines(probe::coveredDigits(page)), "") << "selection page";

    tap(page->getMainWindow());
    stepSeconds(0.5f);
    auto* mainPicker = dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker());
    ASSERT_NE(mainPicker, nullptr);
    EXPECT_EQ(lines(probe::coveredDigits(mainPicker)), "") << "main-character picker";
    tap(mainPicker->getButtons().at(0));

    tap(page->getSupportWindow());
    stepSeconds(0.5f);
    auto* supportPicker = dynamic_cast<SelectSupportCharacterLayer*>(page->getOpenPicker());
    ASSERT_NE(supportPicker, nullptr);
    EXPECT_EQ(lines(probe::coveredDigits(supportPicker)), "") << "support-character picker";
    tap(supportPicker->getButtons().at(0));
  }
}

}  // namespace
