#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "stage/ResultLayer.h"
#include "stage/StageFixture.h"
#include "support/ScreenProbe.h"

// The stage's numbers at the largest values they can show, read off the screen as drawn: no
// caption, icon or frame beside a number covers a digit, and no digit leaves the screen.
namespace {

using NumberLayoutTest = StageFixture;

using probe::lines;

TEST_F(NumberLayoutTest, HudAndResultNumbersStayClearOfTheirCaptions) {
  GameData* data = GameData::getInstance();
  data->growPlayer(Util::PLAYER_NAR, 79000);
  data->growSupportHeart(100);
  data->setHighScore(Util::STAGE_0, Util::DIFFICULT_EASY, 9999999);
  ASSERT_NE(openStage(), nullptr);
  stepSeconds(1);
  stage->addScore(9999999);
  stepFrames(2);
  const eng::Rect screen(eng::Vec2(0, 0), eng::Director::getInstance()->getVisibleSize());
  EXPECT_EQ(lines(probe::coveredDigits(stage)), "") << "HUD";
  EXPECT_EQ(lines(probe::digitsOutside(stage, screen)), "") << "HUD";

  stage->showResult();
  stepSeconds(8);
  ResultLayer* result = nullptr;
  for (eng::Node* child : stage->getChildren()) {
    if (auto* found = dynamic_cast<ResultLayer*>(child)) result = found;
  }
  ASSERT_NE(result, nullptr);
  // The messages' dialog opens over the window as a pop-up; the window beneath is read here.
  if (eng::Node* dialog = result->getChildByName(ResultLayer::DIALOG_NAME))
    dialog->setVisible(false);
  EXPECT_EQ(lines(probe::coveredDigits(result)), "") << "result window";
  EXPECT_EQ(lines(probe::digitsOutside(result, screen)), "") << "result window";
}

}  // namespace
