#include <filesystem>
#include <string>
#include <vector>

#include "foundation/widgets/TapSprite.h"
#include "menus/CharacterPickerLayer.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectFixture.h"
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

  // The main picker: four characters in two rows of two. The support picker: the main character
  // is no support, three in one row. The chosen one's big picture above them.
  struct Icon {
    const char* picture;
    eng::Rect where;
  };
  const struct {
    const char* shot;
    TapSprite* window;
    std::vector<Icon> icons;
    const char* bigPicture;
  } pickers[] = {
      {"select_main",
       page->getMainWindow(),
       {{"d700_icon.png", eng::Rect(160, 448, 160, 100)},
        {"d701_icon.png", eng::Rect(320, 448, 160, 100)},
        {"d750_icon.png", eng::Rect(160, 300, 160, 148)},
        {"d752_icon.png", eng::Rect(320, 300, 160, 148)}},
       "select_big_700.png"},
      {"select_support",
       page->getSupportWindow(),
       {{"d701_icon.png", eng::Rect(80, 400, 160, 148)},
        {"d750_icon.png", eng::Rect(240, 400, 160, 148)},
        {"d752_icon.png", eng::Rect(400, 400, 160, 148)}},
       "select_big_701.png"},
  };
  for (const auto& p : pickers) {
    tap(p.window);
    stepSeconds(1);
    auto* picker = dynamic_cast<CharacterPickerLayer*>(page->getOpenPicker());
    ASSERT_NE(picker, nullptr) << p.shot;
    const auto& buttons = picker->getButtons();
    ASSERT_EQ(buttons.size(), p.icons.size() + 1) << p.shot;
    std::vector<Expected> expected = {
        {"OK button", buttons.at(0), "common_btn_ok.png", kBelowChoices},
        {"big picture", picker->getBigPicture(), p.bigPicture, eng::Rect(80, 600, 480, 336)}};
    for (size_t i = 0; i < p.icons.size(); ++i) {
      expected.push_back({"icon", buttons.at(i + 1), p.icons[i].picture, p.icons[i].where});
    }
    shoot(p.shot, expected, pageBehind(page));
    tap(buttons.at(0));
  }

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
