#include <filesystem>
#include <string>
#include <vector>

#include "foundation/widgets/TapSprite.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectFixture.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "menus/SettingLayer.h"
#include "menus/TitleLayer.h"
#include "support/WindowShape.h"

// Headless pictures of the menu pages, saved under the build folder (menus_*.png) to be looked at
// by eye too. Each is read back: the pictures a player looks for must be drawn, each in its part
// of the screen, and a picker's page must lie dimmed behind it.
namespace {

// Parts of the 640 x 1136 design frame (y up).
const eng::Rect kBottomLeft(0, 0, 320, 200);
const eng::Rect kBottomCentre(160, -100, 320, 300);
const eng::Rect kBottomRight(320, 0, 320, 200);
const eng::Rect kLeftHalf(0, 200, 320, 736);
const eng::Rect kRightHalf(320, 200, 320, 736);
const eng::Rect kMiddle(80, 200, 480, 736);
// A picker's OK button, below its choices.
const eng::Rect kBelowChoices(160, 150, 320, 150);

struct Expected {
  const char* what;
  eng::Sprite* sprite;
  const char* picture;
  eng::Rect where;  // holds the sprite's centre
};

class ScreenshotTest : public SelectFixture {
 protected:
  // Saves the frame as menus_<name>.png and checks every expected picture on it.
  void shoot(const std::string& name, const std::vector<Expected>& expected,
             const std::vector<eng::Sprite*>& dimmed = {}) {
    const std::filesystem::path path =
        std::filesystem::path(HV_BINARY_DIR) / ("menus_" + name + ".png");
    std::filesystem::remove(path);
    const shape::Shot frame = shape::take(path.string());
    ASSERT_EQ(frame.width, 640) << path;
    ASSERT_EQ(frame.height, 1136);
    for (const Expected& e : expected) {
      SCOPED_TRACE(name + ": " + e.what);
      ASSERT_NE(e.sprite, nullptr);
      EXPECT_EQ(pictureOf(e.sprite), e.picture);
      const eng::Vec2 centre = worldCentre(e.sprite);
      EXPECT_TRUE(e.where.containsPoint(centre)) << centre.x << ", " << centre.y;
      EXPECT_TRUE(shape::showsItsPicture(frame, e.sprite));
    }
    for (eng::Sprite* behind : dimmed) {
      EXPECT_FALSE(shape::showsItsPicture(frame, behind)) << name << ": not dimmed";
    }
  }
};

// Pictures of the selection page that no picker covers: the back button and the two arrows.
std::vector<eng::Sprite*> pageBehind(SelectLayer* page) {
  return {page->getButtons().at(0), page->getButtons().at(4), page->getButtons().at(5)};
}

TEST_F(ScreenshotTest, TitleAndSelectionPages) {
  openMenu();
  stepSeconds(1);
  const auto& cards = find<TitleLayer>(menu())->getCards();
  shoot("title", {{"free play card", cards.at(0)->getCard(), "title_btn_free.png", kBottomCentre},
                  {"ranking card", cards.at(1)->getCard(), "title_btn_ranking.png", kBottomLeft},
                  {"setting card", cards.at(2)->getCard(), "title_btn_setting.png", kBottomRight}});

  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  data()->setUnlockedCharacter(Util::PLAYER_MIK);
  data()->setStageDifficultUnlock(Util::STAGE_1, Util::DIFFICULT_UNLOCK_GOD);
  data()->setHighScore(Util::STAGE_1, Util::DIFFICULT_EASY, 123456);
  SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2});
  tap(button(page, 5));
  stepSeconds(2);
  shoot(
      "select",
      {{"back button", button(page, 0), "common_btn_back.png", kBottomLeft},
       {"difficulty button", button(page, 1), "common_btn_easy.png", eng::Rect(320, 700, 320, 200)},
       {"main window", button(page, 2), "select_small_700.png", kLeftHalf},
       {"support window", button(page, 3), "select_small_701.png", kRightHalf},
       {"left arrow", button(page, 4), "common_kar_left.png", eng::Rect(0, 800, 160, 336)},
       {"right arrow", button(page, 5), "common_kar_right.png", eng::Rect(480, 800, 160, 336)},
       {"start card", page->getStartButton()->getCard(), "select_btn_start.png", kBottomCentre}});

  tap(button(page, 1));
  stepSeconds(1);
  auto* difficulty = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
  ASSERT_NE(difficulty, nullptr);
  shoot("select_difficulty",
        {{"OK button", difficulty->getOkButton(), "common_btn_ok.png", kBelowChoices}},
        pageBehind(page));
  tap(difficulty->getOkButton());

  tap(page->getMainWindow());
  stepSeconds(1);
  auto* mainPicker = dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker());
  ASSERT_NE(mainPicker, nullptr);
  // Four characters in two rows of two, the chosen one's big picture above them.
  const auto& mainIcons = mainPicker->getButtons();
  ASSERT_EQ(mainIcons.size(), 5u);
  shoot("select_main",
        {{"OK button", mainIcons.at(0), "common_btn_ok.png", kBelowChoices},
         {"first icon", mainIcons.at(1), "d700_icon.png", eng::Rect(160, 448, 160, 100)},
         {"second icon", mainIcons.at(2), "d701_icon.png", eng::Rect(320, 448, 160, 100)},
         {"third icon", mainIcons.at(3), "d750_icon.png", eng::Rect(160, 300, 160, 148)},
         {"fourth icon", mainIcons.at(4), "d752_icon.png", eng::Rect(320, 300, 160, 148)},
         {"big picture", mainPicker->getBigPicture(), "select_big_700.png",
          eng::Rect(80, 600, 480, 336)}},
        pageBehind(page));
  tap(mainIcons.at(0));

  tap(page->getSupportWindow());
  stepSeconds(1);
  auto* supportPicker = dynamic_cast<SelectSupportCharacterLayer*>(page->getOpenPicker());
  ASSERT_NE(supportPicker, nullptr);
  // The main character is no support: three icons in one row, left to right.
  const auto& supportIcons = supportPicker->getButtons();
  ASSERT_EQ(supportIcons.size(), 4u);
  shoot("select_support",
        {{"OK button", supportIcons.at(0), "common_btn_ok.png", kBelowChoices},
         {"first icon", supportIcons.at(1), "d701_icon.png", eng::Rect(80, 400, 160, 148)},
         {"second icon", supportIcons.at(2), "d750_icon.png", eng::Rect(240, 400, 160, 148)},
         {"third icon", supportIcons.at(3), "d752_icon.png", eng::Rect(400, 400, 160, 148)},
         {"big picture", supportPicker->getBigPicture(), "select_big_701.png",
          eng::Rect(80, 600, 480, 336)}},
        pageBehind(page));
  tap(supportIcons.at(0));

  tap(button(page, 0));
  stepSeconds(0.4f);
  menu()->setLayerAnimation(LAYER_SETTING);
  stepSeconds(1);
  const auto& settings = find<SettingLayer>(menu())->getButtons();
  ASSERT_EQ(settings.size(), 8u);
  // Three pairs of switches down the middle, sound first; back and requests at the bottom.
  std::vector<Expected> switches = {
      {"sound on", settings.at(0), "setting_btn_soundon.png", kMiddle},
      {"sound off", settings.at(1), "setting_btn_soundoff.png", kMiddle},
      {"story every time", settings.at(2), "setting_btn_storyon.png", kMiddle},
      {"story once", settings.at(3), "setting_btn_storyonce.png", kMiddle},
      {"hit boxes shown", settings.at(4), "setting_btn_frameon.png", kMiddle},
      {"hit boxes hidden", settings.at(5), "setting_btn_frameoff.png", kMiddle},
      {"back button", settings.at(6), "common_btn_back.png", kBottomLeft},
      {"request button", settings.at(7), "setting_btn_request.png", kBottomRight}};
  shoot("setting", switches);
  for (size_t i = 1; i < 6; ++i) {
    EXPECT_LT(worldCentre(settings.at(i)).y, worldCentre(settings.at(i - 1)).y) << i;
  }
}

}  // namespace
