/*
 * Puts a score and a clear flag into PlayData, creates the result layer in a running empty scene,
 * then steps frames and taps the screen. Creation itself saves the progress, posts the score and
 * ends the run, so stored settings must be in place before the layer is opened. What follows is
 * animation: the layer's shown values climb frame by frame, while GameData already holds the final
 * ones. Requests go to a fake transport.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/MenuScene.h"
#include "stage/ResultLayer.h"
#include "stage/StageFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/TempSaveData.h"

namespace {

// Frames the window takes to fade in before the gauges start.
constexpr int kFadeFrames = 62;

class ResultScreen : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    transport = useFakeServer();
    data = GameData::getInstance();
    scene = runEmptyScene();
  }

  static eng::Director* director() { return eng::Director::getInstance(); }

  // Score and clear flag must be set before create, which reads them and then resets the run
  // record. A failed create returns null, which callers assert on.
  ResultLayer* open(int score, bool cleared) {
    PlayData::getInstance()->setScore(score);
    PlayData::getInstance()->setStageClear(cleared);
    ResultLayer* layer = ResultLayer::create();
    if (layer) scene->addChild(layer, 10);
    return layer;
  }
  // Asks each child for the named button to find the menu that holds it. The button's position is
  // relative to its parent, so the parent converts it to the world point a tap needs. Without a
  // button the expectation fails and (0, 0) is returned.
  eng::Vec2 continuePoint(ResultLayer* layer) {
    eng::Node* menu = nullptr;
    for (eng::Node* child : layer->getChildren()) {
      if (child->getChildByName(ResultLayer::CONTINUE_NAME)) menu = child;
    }
    EXPECT_NE(menu, nullptr);
    eng::Node* button = menu ? menu->getChildByName(ResultLayer::CONTINUE_NAME) : nullptr;
    return button ? button->getParent()->convertToWorldSpace(button->getPosition())
                  : eng::Vec2(0, 0);
  }

  eng::FakeHttpTransport* transport = nullptr;
  GameData* data = nullptr;
  eng::Scene* scene = nullptr;
};

TEST_F(ResultScreen, SavesPostsAndEndsTheRunAtCreation) {
  data->setStage(Util::STAGE_2);
  ResultLayer* layer = open(1200, false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getScore(), 1200);
  // A new save starts with 1 experience point, so 1 + 1200 = 1201, past the 800 that level 2
  // needs.
  EXPECT_EQ(data->getExp(), 1201);
  EXPECT_EQ(data->getLevel(), 2);
  // The run record was ended: a fresh one starts empty.
  EXPECT_EQ(PlayData::getInstance()->getScore(), 0);
  ASSERT_EQ(transport->getRequests().size(), 1u);
  EXPECT_NE(transport->getRequests()[0].body.find("&stage=2&dif=0&score=1200&"), std::string::npos);
  // Level 2 with an empty second slot: the new attack and its dialog.
  EXPECT_EQ(layer->getMessages(), std::vector<std::string>{"ナルハが新しい攻撃を習得しました！"});
  EXPECT_NE(layer->getChildByName(ResultLayer::DIALOG_NAME), nullptr);
  EXPECT_NE(layer->getBackWindow()->getChildByName(ResultLayer::HIGH_SCORE_MARK), nullptr);
}

TEST_F(ResultScreen, NoHighScoreMarkAndNoDialogForAnOrdinaryRun) {
  // A record of 5000 beats the 100 scored, so no mark. The experience ends at 101, below level 2,
  // so no message opens a dialog either.
  data->setHighScore(Util::STAGE_0, Util::DIFFICULT_EASY, 5000);
  ResultLayer* layer = open(100, false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getBackWindow()->getChildByName(ResultLayer::HIGH_SCORE_MARK), nullptr);
  EXPECT_EQ(layer->getChildByName(ResultLayer::DIALOG_NAME), nullptr);
}

TEST_F(ResultScreen, TopLevelCharacterStopsCountingOnTheFirstGaugeFrame) {
  // Growth of 80000 on top of the first point would make 80001; the expected reading of 80000
  // shows the cap.
  data->growPlayer(Util::PLAYER_NAR, 80000);
  data->setBullets({Util::BULLET_TYPE(0), Util::BULLET_TYPE(1), Util::BULLET_TYPE(7)});
  data->growSupportHeart(100);
  ResultLayer* layer = open(0, false);
  ASSERT_NE(layer, nullptr);
  // 57 frames are still inside the fade, so the gauge shows its start value. Six more make 63, one
  // past the fade.
  stepFrames(kFadeFrames - 5);
  EXPECT_EQ(layer->getShownExp(), 80000);
  // One frame after the fade the count has started and stopped again.
  stepFrames(6);
  EXPECT_FALSE(layer->isCounting());
  EXPECT_EQ(layer->getShownExp(), 80000);
  EXPECT_EQ(layer->getShownLevel(), 10);
  ASSERT_NE(layer->getExpBar(), nullptr);
  EXPECT_LE(layer->getExpBar()->getPercentage(), 0.0f);
  ASSERT_NE(layer->getExpNumber(), nullptr);
  EXPECT_EQ(layer->getExpNumber()->getNum(), 80000);
}

TEST_F(ResultScreen, SupportGaugeCountsFromThirtyToThirtyFive) {
  data->growSupportHeart(30);  // nar with eri
  ASSERT_EQ(data->getSupPercent(), 30);
  ResultLayer* layer = open(500, false);
  ASSERT_NE(layer, nullptr);
  stepFrames(kFadeFrames - 5);
  ASSERT_FLOAT_EQ(layer->getShownSupport(), 30.0f);
  // The score of 500 adds 5 percent. Spread over 100 changes that is 0.05 each, which a float
  // cannot hold exactly, so the count may take one step more.
  int changes = 0;
  float last = layer->getShownSupport();
  for (int i = 0; i < 200; ++i) {
    stepFrames(1);
    if (layer->getShownSupport() != last) ++changes;
    last = layer->getShownSupport();
  }
  EXPECT_TRUE(changes == 100 || changes == 101) << changes;
  EXPECT_FLOAT_EQ(layer->getShownSupport(), 35.0f);
  ASSERT_NE(layer->getSupportNumber(), nullptr);
  EXPECT_EQ(layer->getSupportNumber()->getNum(), 35);
  EXPECT_FLOAT_EQ(layer->getSupportBar()->getPercentage(), 35.0f);
}

TEST_F(ResultScreen, LevelsPopOnlyWhenReached) {
  struct Case {
    int score;
    std::vector<int> levels;  // the level numbers shown, in order
    bool mark;
  };
  // With the starting point, 798 gives 799 and 2500 gives 2501, which crosses the thresholds of
  // levels 2 and 3.
  const Case cases[] = {
      {798, {1}, false},        // 799 stays below level 2's 800
      {2500, {1, 2, 3}, true},  // two thresholds, the mark at the last
  };
  for (const auto& c : cases) {
    // Each round needs its own save. Experience carried over from the first would make the second
    // end at 799 + 2500 = 3299 instead of 2501.
    TempSaveData fresh;
    ResultLayer* layer = open(c.score, false);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getLevelNumber(), nullptr);
    std::vector<int> shown = {layer->getLevelNumber()->getNum()};
    for (int i = 0; i < 400; ++i) {
      stepFrames(1);
      // Only changes are recorded, so a jump from 1 straight to 3 would lack the 2 and fail the
      // comparison.
      if (layer->getLevelNumber()->getNum() != shown.back()) {
        shown.push_back(layer->getLevelNumber()->getNum());
      }
    }
    EXPECT_EQ(shown, c.levels) << c.score;
    EXPECT_EQ(layer->getLevelNumber()->getChildByName(ResultLayer::LEVEL_UP_MARK) != nullptr,
              c.mark)
        << c.score;
    EXPECT_EQ(layer->getShownExp(), c.score + 1);
    layer->removeFromParent();
  }
}

TEST_F(ResultScreen, TheFirstTouchClosesTheDialogTheNextLeaves) {
  ResultLayer* layer = open(900, false);  // level 2: the new attack message
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->getChildByName(ResultLayer::DIALOG_NAME), nullptr);
  // The point is taken once and tapped twice: the open dialog takes the first tap even though it
  // lands on the button.
  const eng::Vec2 button = continuePoint(layer);
  tap(1, button);
  stepFrames(1);
  EXPECT_EQ(layer->getChildByName(ResultLayer::DIALOG_NAME), nullptr);
  EXPECT_EQ(director()->getRunningScene(), scene);
  tap(1, button);
  stepFrames(2);
  MenuScene* menu = runningMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getCurrentLayer(), LAYER_TITLE);
}

// The most the result gives at once: the new attack of the character with the longest name,
// the hell difficulty of a first hard clear, and the third character once ten pairs are
// cleared. Every line is readable: none overlaps another and all lie inside the dialog's window.
TEST_F(ResultScreen, AllThreeMessagesStandApartInsideTheDialogWindow) {
  data->setPlayer(Util::PLAYER_GAV);
  // 1 + 900 puts the character at level 2 before the run, so the attack message does not depend on
  // the 100 points scored.
  data->growPlayer(Util::PLAYER_GAV, 900);
  data->setStage(Util::STAGE_1);
  data->setDifficult(Util::DIFFICULT_HARD);
  // Two stages on five difficulties make the ten cleared pairs. None is stage 1 on hard, so the
  // clear shown here is still a first one.
  for (int difficulty = 0; difficulty < 5; ++difficulty) {
    data->addStageClear(Util::STAGE_2, Util::DIFFICULT(difficulty));
    data->addStageClear(Util::STAGE_3, Util::DIFFICULT(difficulty));
  }
  ResultLayer* layer = open(100, true);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getMessages().size(), 3u);
  eng::Node* dialog = layer->getChildByName(ResultLayer::DIALOG_NAME);
  ASSERT_NE(dialog, nullptr);
  stepFrames(1);

  // Builds the world rectangle from the node's origin corner and its content size as it is, which
  // fits nodes drawn without scale or rotation.
  auto box = [](eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 corner = node->convertToWorldSpace(eng::Vec2(0, 0));
    return eng::Rect(corner.x, corner.y, size.width, size.height);
  };
  std::vector<eng::Rect> lines;
  eng::Rect window;
  for (eng::Node* child : dialog->getChildren()) {
    if (dynamic_cast<eng::Label*>(child)) lines.push_back(box(child));
    if (dynamic_cast<eng::Sprite*>(child)) window = box(child);
  }
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(window.containsPoint(eng::Vec2(lines[i].getMinX(), lines[i].getMinY())) &&
                window.containsPoint(eng::Vec2(lines[i].getMaxX(), lines[i].getMaxY())))
        << "line " << i << " runs out of the window";
    for (size_t j = i + 1; j < lines.size(); ++j) {
      EXPECT_FALSE(lines[i].intersectsRect(lines[j])) << "lines " << i << " and " << j;
    }
  }
}

TEST_F(ResultScreen, ContinueLeavesAtOnceWithoutMessages) {
  data->growPlayer(Util::PLAYER_NAR, 100);  // stays level 1: no message
  ResultLayer* layer = open(10, false);
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->getChildByName(ResultLayer::DIALOG_NAME), nullptr);
  tap(1, continuePoint(layer));
  stepFrames(2);
  EXPECT_NE(director()->getRunningScene(), scene);
}

}  // namespace
