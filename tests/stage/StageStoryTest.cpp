#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "stage/Probe.h"
#include "stage/StageFixture.h"
#include "story/AdvLayer.h"

namespace {

class StageStory : public StageFixture {};

// The frame a passage opens still steps the bullets; then only the story runs until it ends,
// and the frame it ends in plays on.
TEST_F(StageStory, PassageFreezesPlayUntilItEnds) {
  writePicture("stage0.png", 160, 1000);
  writeResource("ms7020.txt", "990,adv,stage_story_test.txt\n");
  writeResource("stage_story_test.txt", "mode,adv\nmes,A\nnext\nend\n");
  ASSERT_NE(openStage(), nullptr);
  Probe* bullet = Probe::create();
  stage->addMineBullet(bullet);

  stepFrames(1);
  ASSERT_NE(stage->getAdvLayer(), nullptr);
  EXPECT_TRUE(stage->getStopFlag());
  EXPECT_EQ(bullet->steps, 1);
  const float y = stage->getMapNode()->getPosition().y;

  stepFrames(30);
  EXPECT_EQ(bullet->steps, 1);
  EXPECT_FLOAT_EQ(stage->getMapNode()->getPosition().y, y);
  EXPECT_NE(stage->getAdvLayer(), nullptr);

  // Taps read the story on to its end.
  for (int i = 0; i < 20 && stage->getAdvLayer(); ++i) {
    tap(1, eng::Vec2(320, 300));
    stepFrames(10);
  }
  EXPECT_EQ(stage->getAdvLayer(), nullptr);
  EXPECT_FALSE(stage->getStopFlag());
  EXPECT_GT(bullet->steps, 1);
  EXPECT_LT(stage->getMapNode()->getPosition().y, y);
}

}  // namespace
