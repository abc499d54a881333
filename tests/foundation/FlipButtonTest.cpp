#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "tests/foundation/WidgetScene.h"

namespace {

class FlipCards : public WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    writePicture("card.png", 120, 80, {200, 200, 0, 255});
    writePicture("card_back.png", 120, 80, {0, 0, 200, 255});
    flip = FlipButton::create("card.png", "card_back.png");
    ASSERT_NE(flip, nullptr);
    flip->setPosition(320, 500);
    flip->setCallback([this] { ++calls; });
    scene->addChild(flip);
    select = SelectFlipButton::create("card.png", "card_back.png");
    ASSERT_NE(select, nullptr);
    select->setPosition(320, 200);
    select->setCallback([this] { ++calls; });
    scene->addChild(select);
  }

  eng::Touch touchAt(float x, float y) { return eng::Touch(1, eng::Vec2(x, y)); }

  FlipButton* flip = nullptr;
  SelectFlipButton* select = nullptr;
  int calls = 0;
};

TEST_F(FlipCards, FlipButtonTurnsToItsBackInShortHalves) {
  flip->flipBackAnimation();
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  step(0.04f);
  EXPECT_FLOAT_EQ(flip->getCard()->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(flip->getCard()->getScaleY(), 1.0f);
  step(0.045f);
  EXPECT_EQ(flip->getState(), BACK_OPENING);
  EXPECT_EQ(pictureOf(flip->getCard()), "card_back.png");
  step(0.075f);
  EXPECT_EQ(flip->getState(), BACK);
  EXPECT_FLOAT_EQ(flip->getCard()->getScaleX(), 1.0f);
  flip->flipBackAnimation();  // already there
  EXPECT_EQ(flip->getNumberOfRunningActions() + flip->getCard()->getNumberOfRunningActions(), 0u);
}

TEST_F(FlipCards, ReversalsTakeFixedTimes) {
  // Back, then on the way to the front: the front picture is widening.
  flip->flipBackAnimation();
  step(0.2f);
  ASSERT_EQ(flip->getState(), BACK);
  flip->flipFrontAnimation();
  step(0.25f);
  ASSERT_EQ(flip->getState(), FRONT_OPENING);
  // Asked back from there: 0.04 s narrowing, then 0.04 s widening with the back picture.
  flip->flipBackAnimation();
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  step(0.035f);
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  step(0.01f);
  EXPECT_EQ(flip->getState(), BACK_OPENING);
  EXPECT_EQ(pictureOf(flip->getCard()), "card_back.png");
  step(0.03f);
  EXPECT_EQ(flip->getState(), BACK_OPENING);
  step(0.01f);
  EXPECT_EQ(flip->getState(), BACK);

  // The back picture narrowing, asked back: it only widens again, over 0.08 s.
  flip->flipFrontAnimation();
  step(0.1f);
  ASSERT_EQ(flip->getState(), BACK_CLOSING);
  flip->flipBackAnimation();
  EXPECT_EQ(flip->getState(), BACK_OPENING);
  step(0.075f);
  EXPECT_EQ(flip->getState(), BACK_OPENING);
  step(0.01f);
  EXPECT_EQ(flip->getState(), BACK);
  EXPECT_EQ(pictureOf(flip->getCard()), "card_back.png");

  // A picker card widening its back, asked to the front: 0.1 s + 0.1 s.
  select->flipBackAnimation();
  step(0.25f);
  ASSERT_EQ(select->getState(), BACK_OPENING);
  select->flipFrontAnimation();
  EXPECT_EQ(select->getState(), BACK_CLOSING);
  step(0.095f);
  EXPECT_EQ(select->getState(), BACK_CLOSING);
  step(0.01f);
  EXPECT_EQ(select->getState(), FRONT_OPENING);
  EXPECT_EQ(pictureOf(select->getCard()), "card.png");
  step(0.09f);
  EXPECT_EQ(select->getState(), FRONT_OPENING);
  step(0.01f);
  EXPECT_EQ(select->getState(), FRONT);
}

TEST_F(FlipCards, FlipButtonTouches) {
  // Down and up inside at once: the callback runs at the lift, the turn completes afterwards.
  eng::Touch finger = touchAt(330, 510);
  EXPECT_TRUE(flip->onTouchBegan(&finger, nullptr));
  flip->onTouchEnded(&finger, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  step(0.2f);
  EXPECT_EQ(flip->getState(), BACK);

  // Sliding out turns it to the front in 0.2 s halves; lifting outside runs nothing new.
  flip->setDefault();
  EXPECT_EQ(pictureOf(flip->getCard()), "card.png");
  finger = touchAt(320, 500);
  flip->onTouchBegan(&finger, nullptr);
  step(0.2f);
  finger.moveTo(eng::Vec2(500, 500));
  flip->onTouchMoved(&finger, nullptr);
  EXPECT_EQ(flip->getState(), BACK_CLOSING);
  flip->onTouchEnded(&finger, nullptr);
  EXPECT_EQ(calls, 1);
  step(0.19f);
  EXPECT_EQ(flip->getState(), BACK_CLOSING);
  step(0.22f);
  EXPECT_EQ(flip->getState(), FRONT);

  // Outside a touch-down is still taken, and turns nothing.
  eng::Touch away = touchAt(10, 10);
  EXPECT_TRUE(flip->onTouchBegan(&away, nullptr));
  EXPECT_EQ(flip->getState(), FRONT);

  // A cancel puts the card back on its front at once.
  flip->onTouchBegan(&finger, nullptr);
  finger = touchAt(320, 500);
  flip->onTouchBegan(&finger, nullptr);
  step(0.05f);
  flip->onTouchCancelled(&finger, nullptr);
  EXPECT_EQ(flip->getState(), FRONT);
  EXPECT_FLOAT_EQ(flip->getCard()->getScaleX(), 1.0f);
  EXPECT_EQ(flip->getCard()->getNumberOfRunningActions(), 0u);
}

TEST_F(FlipCards, EndedInsideWithoutCallbackTurnsToTheFront) {
  flip->setCallback(nullptr);
  eng::Touch finger = touchAt(320, 500);
  flip->onTouchBegan(&finger, nullptr);
  step(0.2f);
  flip->onTouchEnded(&finger, nullptr);
  EXPECT_EQ(flip->getState(), BACK_CLOSING);
}

TEST_F(FlipCards, PickerCardsAsARadioGroup) {
  eng::Touch outside = touchAt(320, 300);
  EXPECT_FALSE(select->onTouch(&outside, nullptr));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(select->getState(), FRONT);

  select->flipBack();
  EXPECT_EQ(select->getState(), BACK);
  EXPECT_EQ(pictureOf(select->getCard()), "card_back.png");
  // A tap on the chosen card: front and back again at once; it keeps its back.
  eng::Touch inside = touchAt(320, 200);
  ASSERT_TRUE(select->onTouch(&inside, nullptr));
  EXPECT_EQ(calls, 1);
  select->flipFrontAnimation();
  select->flipBackAnimation();
  for (int i = 0; i < 30; ++i) step(1.0f / 60);
  EXPECT_EQ(select->getState(), BACK);
  EXPECT_EQ(pictureOf(select->getCard()), "card_back.png");
  EXPECT_FLOAT_EQ(select->getCard()->getScaleX(), 1.0f);
}

TEST_F(FlipCards, MissingFrontPictureGivesNoCard) {
  EXPECT_EQ(FlipButton::create("none.png", "card_back.png"), nullptr);
  EXPECT_EQ(SelectFlipButton::create("none.png", "card_back.png"), nullptr);
  EXPECT_EQ(flip->getRect(), eng::Rect(-60, -40, 120, 80));
}

}  // namespace
