// Window pixels to design points through the scale and the bands of a resized window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

class TouchMapping : public InputFixture {};

// The fixture's 640 x 1136 design, launched in a 320 x 568 window, then resized: a touch lands
// on the design point under it, and one in a band lands outside the design area.
TEST_F(TouchMapping, TouchesLandOnTheDesignPointUnderThemAfterAResize) {
  struct Case {
    const char* name;
    Size frame;
    Vec2 pixel, design;
  } cases[] = {
      {"as launched, top left", Size(320, 568), Vec2(0, 0), Vec2(0, 1136)},
      {"as launched, middle", Size(320, 568), Vec2(160, 284), Vec2(320, 568)},
      // Full screen on 1920 x 1080: drawn at 1080 / 1136 in x 656..1263.
      {"full screen, left edge", Size(1920, 1080), Vec2(656, 1080), Vec2(0, 0)},
      {"full screen, middle", Size(1920, 1080), Vec2(960, 540), Vec2(319.76f, 568)},
      {"full screen, left band", Size(1920, 1080), Vec2(100, 540), Vec2(-584.83f, 568)},
      // A tall window: drawn at 1 in y 432..1567.
      {"tall, top edge", Size(640, 2000), Vec2(640, 432), Vec2(640, 1136)},
      {"tall, bottom band", Size(640, 2000), Vec2(320, 1900), Vec2(320, -332)},
  };
  std::vector<Vec2> began;
  auto* listener = TouchListener::create();
  listener->onTouchBegan = [&](Touch* t, Event*) {
    began.push_back(t->getLocation());
    return false;
  };
  dispatcher()->addListener(listener, scene());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useFrame(c.frame);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(640, 1136));
    began.clear();
    dispatcher()->queue(InputEvent::touch(InputEvent::Kind::TouchBegan, 1, c.pixel.x, c.pixel.y));
    dispatcher()->queue(InputEvent::touch(InputEvent::Kind::TouchEnded, 1, c.pixel.x, c.pixel.y));
    runFrames(1);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, c.design.x, 0.01);
    EXPECT_NEAR(began[0].y, c.design.y, 0.01);
  }
}

}  // namespace
}  // namespace eng
