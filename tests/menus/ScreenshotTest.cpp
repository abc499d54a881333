#include <filesystem>
#include <string>

#include "engine/scene/Director.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectFixture.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"

// Headless pictures of the menu pages, saved under the build folder to be looked at by eye
// (menus_*.png); the test itself only checks that every picture was written.
namespace {

class ScreenshotTest : public SelectFixture {
 protected:
  void shoot(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(HV_BINARY_DIR) / ("menus_" + name + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(eng::Director::getInstance()->saveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
};

TEST_F(ScreenshotTest, TitleAndSelectionPages) {
  openMenu();
  stepSeconds(1);
  shoot("title");

  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  data()->setUnlockedCharacter(Util::PLAYER_MIK);
  data()->setStageDifficultUnlock(Util::STAGE_1, Util::DIFFICULT_UNLOCK_GOD);
  data()->setHighScore(Util::STAGE_1, Util::DIFFICULT_EASY, 123456);
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2});
  tap(button(page, 5));
  stepSeconds(2);
  shoot("select");

  tap(button(page, 1));
  stepSeconds(1);
  shoot("select_difficulty");
  tap(dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker())->getOkButton());

  tap(page->getMainWindow());
  stepSeconds(1);
  shoot("select_main");
  tap(dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker())->getButtons().at(0));

  tap(page->getSupportWindow());
  stepSeconds(1);
  shoot("select_support");
  tap(dynamic_cast<SelectSupportCharacterLayer*>(page->getOpenPicker())->getButtons().at(0));

  tap(button(page, 0));
  stepSeconds(0.4f);
  menu()->setLayerAnimation(LAYER_SETTING);
  stepSeconds(1);
  shoot("setting");
}

}  // namespace
