#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/FrameLoop.h"
#include "foundation/WidgetScene.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/FollowSprite.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "support/WindowShape.h"

namespace {

class WidgetSheet : public WidgetScene {
 protected:
  // The colour of the frame's pixel at design point (x, y) (y up, one pixel per point).
  static SDL_Color pixel(const shape::Shot& shot, int x, int y) {
    const uint8_t* p = shot.at(x, shot.height - 1 - y);
    return SDL_Color{p[0], p[1], p[2], p[3]};
  }
  static bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

// Every widget in one frame, saved beside the build for a look by eye; the digit strip is
// checked pixel by pixel, where a wrong cell, inset or overlap would show.
TEST_F(WidgetSheet, EveryWidgetInOneFrame) {
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(eng::Size(640, 1136));
  director()->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedWidth);
  writePicture("strip.png", 300, 40, {}, 10);
  writePicture("button.png", 160, 60, {220, 60, 60, 255});
  writePicture("button_on.png", 160, 60, {120, 20, 20, 255});
  writePicture("card.png", 180, 100, {230, 200, 40, 255});
  writePicture("card_back.png", 180, 100, {40, 80, 220, 255});
  writePicture("page.png", 300, 120, {60, 180, 90, 255});
  writePicture("page_side.png", 300, 120, {30, 90, 45, 255});

  TapSprite* button = TapSprite::create("button.png", "button_on.png");
  button->setPosition(160, 1000);
  scene->addChild(button);
  FlipButton* flip = FlipButton::create("card.png", "card_back.png");
  flip->setPosition(460, 1000);
  scene->addChild(flip);
  SelectFlipButton* chosen = SelectFlipButton::create("card.png", "card_back.png");
  chosen->setPosition(460, 840);
  chosen->flipBack();
  scene->addChild(chosen);
  SwipeWindow* carousel =
      SwipeWindow::create({{"page.png", nullptr}, {"page_side.png", nullptr}}, 0, false, false);
  carousel->setPosition(320, 640);
  scene->addChild(carousel);
  FollowSprite* echo = FollowSprite::create();
  echo->setSpriteFrame(button->getSpriteFrame());
  echo->setPosition(160, 860);
  echo->setOpacityFollowUpTarget(button, 0.35f);
  scene->addChild(echo);
  WidthVariableNumber* number =
      WidthVariableNumber::create(507, "strip.png", 2, 4, eng::Vec2(0.5f, 0.5f));
  number->setPosition(320, 300);
  scene->addChild(number);

  std::string file = std::string(HV_BINARY_DIR) + "/foundation_widgets.png";
  const shape::Shot image = shape::take(file);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 1136);

  // 5, 0 and 7 are 26 points wide, 22 apart, centred on x = 298, 320 and 342.
  struct Probe {
    int x;
    int cell;  // -1: background
  };
  const Probe probes[] = {
      {286, 5}, {305, 5},  // inside the 5 only, the inset keeps cells 4 and 6 out
      {308, 0}, {310, 0},  // where 5 and 0 overlap the later glyph is on top
      {332, 7}, {354, 7}, {284, -1}, {356, -1},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.x);
    SDL_Color c = pixel(image, p.x, 300);
    if (p.cell < 0) {
      EXPECT_TRUE(same(c, SDL_Color{0, 0, 0, 255})) << int(c.r) << "," << int(c.g);
    } else {
      EXPECT_TRUE(same(c, cellColour(p.cell))) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
  }
  SDL_Color back = pixel(image, 460, 840);
  EXPECT_TRUE(same(back, SDL_Color{40, 80, 220, 255})) << int(back.r) << "," << int(back.g);
  SDL_Color face = pixel(image, 160, 1000);
  EXPECT_TRUE(same(face, SDL_Color{220, 60, 60, 255})) << int(face.r) << "," << int(face.g);
}

}  // namespace
