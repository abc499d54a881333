#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/MenuScene.h"
#include "menus/SelectFixture.h"
#include "menus/SplashLayer.h"
#include "support/WindowShape.h"

// The menus on the window shapes the game is laid out for, besides the 640 x 1136 frame: what
// is drawn where a player looks, and where the parts sit against the frame.
namespace {

class WindowShapesTest : public SelectFixture {
 protected:
  void TearDown() override {
    shape::useWindow(eng::Size(640, 1136));
    SelectFixture::TearDown();
  }
  // The frame in design points (y up) on the current layout.
  static eng::Rect frame() {
    const eng::Vec2 corner = ViewPoint::bottomLeft(0, 0);
    return eng::Rect(corner, eng::Size(ViewPoint::FRAME_WIDTH, ViewPoint::FRAME_HEIGHT));
  }
  std::string shotPath(const std::string& name) const { return (root / (name + ".png")).string(); }
};

TEST_F(WindowShapesTest, TheSplashOverlayFirstHidesTheWholeFrame) {
  std::vector<shape::Window> windows = shape::windows();
  windows.insert(windows.begin(), {"640 x 1136", {640, 1136}});
  for (const shape::Window& window : windows) {
    SCOPED_TRACE(window.name);
    shape::useWindow(window.pixels);
    GameData::getInstance()->setStarting(true);
    openMenu();
    SplashLayer* overlay = find<SplashLayer>(menu());
    ASSERT_NE(overlay, nullptr);
    const shape::Shot shot = shape::take(shotPath("overlay"));
    ASSERT_GT(shot.width, 0);
    // Inside the frame, outside the splash picture, nothing of the title page shows.
    eng::Rect picture;
    for (eng::Node* child : overlay->getChildren()) {
      if (pictureOf(dynamic_cast<eng::Sprite*>(child)) == "splash.png") {
        picture = child->getBoundingBox();
      }
    }
    // The outermost pixel row of the frame blends with the band beyond it.
    shape::PixelBox box = shape::toPixels(frame(), shot);
    box = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    const shape::PixelBox logo = shape::toPixels(picture, shot);
    int shown = 0;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (x >= logo.left && x < logo.right && y >= logo.top && y < logo.bottom) continue;
        const uint8_t* p = shot.at(x, y);
        if (std::min({p[0], p[1], p[2]}) < 230) ++shown;
      }
    }
    EXPECT_EQ(shown, 0) << "pixels of the page beneath showing through the flakes";
  }
}

TEST_F(WindowShapesTest, TheSelectionPageKeepsItsLayoutInsideTheFrame) {
  // Where each part sits against the frame's bottom-left corner, on the 640 x 1136 window.
  auto layout = [this] {
    SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1});
    const eng::Vec2 corner = ViewPoint::bottomLeft(0, 0);
    return std::vector<eng::Vec2>{page->getStrip()->getPosition() - corner,
                                  page->getStartButton()->getPosition() - corner,
                                  page->getDifficultButton()->getPosition() - corner,
                                  page->getMainWindow()->getPosition() - corner,
                                  page->getSupportWindow()->getPosition() - corner,
                                  page->getHighScore()->getPosition() - corner};
  };
  const std::vector<eng::Vec2> design = layout();
  const std::vector<eng::Vec2> expected = {{320, 962}, {320, 40},  {540, 826},
                                           {160, 588}, {480, 588}, {615, 1046}};
  EXPECT_EQ(design, expected);
  for (const shape::Window& window : shape::windows()) {
    SCOPED_TRACE(window.name);
    shape::useWindow(window.pixels);
    EXPECT_EQ(layout(), design);
  }
}

TEST_F(WindowShapesTest, TheBandsShowTheSameBannerWhicheverPageIsInFront) {
  // Pages behind the one in front stay drawn (the stage strip's neighbours 640 points either
  // side, the ranking rows, the title's snow): outside the frame only the side banner may show,
  // out to the screen's edges, on the shapes the game is laid out for and on desktop windows
  // wider or taller than its picture.
  std::vector<shape::Window> windows = shape::windows();
  windows.push_back({"4:3 landscape", {1200, 900}});
  windows.push_back({"21:9 landscape", {2520, 1080}});
  windows.push_back({"1:3", {400, 1200}});
  const LAYER pages[] = {LAYER_TITLE, LAYER_RANKING, LAYER_SETTING, LAYER_SELECT};
  for (const shape::Window& window : windows) {
    SCOPED_TRACE(window.name);
    shape::useWindow(window.pixels);
    openSelect({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2});
    std::vector<shape::Shot> shots;
    for (LAYER page : pages) {
      menu()->setLayer(page);
      stepFrames(30);
      shots.push_back(shape::take(shotPath("bands")));
      ASSERT_GT(shots.back().width, 0);
    }
    // The frame, with the two pixel rows round it where it blends with the band.
    shape::PixelBox inside = shape::toPixels(frame(), shots[0]);
    inside = {inside.left - 2, inside.top - 2, inside.right + 2, inside.bottom + 2};
    int differing = 0, black = 0, outside = 0;
    for (int y = 0; y < shots[0].height; ++y) {
      for (int x = 0; x < shots[0].width; ++x) {
        if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom) continue;
        ++outside;
        const uint8_t* first = shots[0].at(x, y);
        if (std::max({first[0], first[1], first[2]}) < 8) ++black;
        for (size_t k = 1; k < shots.size(); ++k) {
          if (!std::equal(first, first + 3, shots[k].at(x, y))) {
            ++differing;
            break;
          }
        }
      }
    }
    EXPECT_EQ(black, 0) << "of " << outside << " band pixels left bare";
    EXPECT_EQ(differing, 0) << "of " << outside << " band pixels show the page in front";
  }
}

}  // namespace
