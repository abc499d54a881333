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

TEST_F(WindowShapesTest, TheBandsBesideTheFrameAreCoveredOnEveryShape) {
  // Pages behind the one in front stay drawn; outside the frame only the side banner may show.
  for (const shape::Window& window : shape::windows()) {
    SCOPED_TRACE(window.name);
    shape::useWindow(window.pixels);
    openSelect({Util::STAGE_0});
    eng::Sprite* banner = nullptr;
    for (eng::Node* child : menu()->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      if (pictureOf(sprite) == "common_side_banner.png") banner = sprite;
    }
    ASSERT_NE(banner, nullptr);
    const eng::Rect covered = banner->getBoundingBox();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    EXPECT_LE(covered.getMinX(), 0);
    EXPECT_LE(covered.getMinY(), 0);
    EXPECT_GE(covered.getMaxX(), visible.width);
    EXPECT_GE(covered.getMaxY(), visible.height);
  }
}

}  // namespace
