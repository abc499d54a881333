/*
 * Steps two kinds of flipping card through time and touches and checks state, picture and
 * horizontal scale along the way. A turn has two halves: the shown picture narrows, then the other
 * one takes its place and widens, so the state passes through a closing and an opening value
 * before it settles. The tests call the touch handlers directly instead of going through the
 * dispatcher, and advance the clock by chosen amounts just short of or past the end of a half.
 * Both cards of the fixture share one callback counter.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/scene/Sprite.h"
#include "foundation/WidgetScene.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SelectFlipButton.h"

namespace {

class FlipCards : public WidgetScene {
 protected:
  // The pictures are written before the cards are created, since create gives null without a front
  // picture. At 120 x 80 the flip card covers x 260..380, y 460..540 and the picker card x
  // 260..380, y 160..240, so no touch can hit both.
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
  // Each half lasts 0.08 s, so after 0.04 s the width is down to one half while the height stays.
  // At 0.085 s the picture has changed, and at 0.16 s the turn is complete.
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
  // Actions may run on the button or on its card, so both are counted; asking for the side already
  // shown must start none.
  EXPECT_EQ(flip->getNumberOfRunningActions() + flip->getCard()->getNumberOfRunningActions(), 0u);
}

TEST_F(FlipCards, ReversalsTakeFixedTimes) {
  // Back, then on the way to the front: the front picture is widening.
  flip->flipBackAnimation();
  // Longer than the 0.16 s a turn to the back takes, so the card is at rest.
  step(0.2f);
  ASSERT_EQ(flip->getState(), BACK);
  flip->flipFrontAnimation();
  // The way to the front uses 0.2 s halves, so 0.25 s is 0.05 s into the second one.
  step(0.25f);
  ASSERT_EQ(flip->getState(), FRONT_OPENING);
  // Asked back from there: 0.04 s narrowing, then 0.04 s widening with the back picture.
  flip->flipBackAnimation();
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  // The checks bracket each change: 0.035 s is before the 0.04 s mark and 0.045 s after it, then
  // 0.075 s is before the 0.08 s end and 0.085 s after it.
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
  // Halfway through the first 0.2 s half, so the back picture is still the one shown and no change
  // of picture is needed to return.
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
  // The picker card is slower than the flip card, whose whole turn would be over by now; this one
  // is still in its second half.
  step(0.25f);
  ASSERT_EQ(select->getState(), BACK_OPENING);
  select->flipFrontAnimation();
  EXPECT_EQ(select->getState(), BACK_CLOSING);
  // Again just short of and just past each end: 0.095 and 0.105 s around the first half, 0.195 and
  // 0.205 s around the second.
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
  // The lift does not cut the turn short: the callback has run while the card is still narrowing.
  EXPECT_EQ(flip->getState(), FRONT_CLOSING);
  step(0.2f);
  EXPECT_EQ(flip->getState(), BACK);

  // Sliding out turns it to the front in 0.2 s halves; lifting outside runs nothing new.
  flip->setDefault();
  // setDefault puts the front picture back without any time passing, so the next part starts from
  // rest.
  EXPECT_EQ(pictureOf(flip->getCard()), "card.png");
  finger = touchAt(320, 500);
  flip->onTouchBegan(&finger, nullptr);
  step(0.2f);
  // x 500 is beyond the card's right edge at 380.
  finger.moveTo(eng::Vec2(500, 500));
  flip->onTouchMoved(&finger, nullptr);
  EXPECT_EQ(flip->getState(), BACK_CLOSING);
  flip->onTouchEnded(&finger, nullptr);
  EXPECT_EQ(calls, 1);
  // 0.19 s is still inside the first 0.2 s half; the next step brings the total to 0.41 s, past
  // both halves.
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
  // Stops inside the first 0.08 s half, so the cancel meets a card that is partly narrowed and has
  // to restore its width as well as its state.
  step(0.05f);
  flip->onTouchCancelled(&finger, nullptr);
  EXPECT_EQ(flip->getState(), FRONT);
  EXPECT_FLOAT_EQ(flip->getCard()->getScaleX(), 1.0f);
  EXPECT_EQ(flip->getCard()->getNumberOfRunningActions(), 0u);
}

TEST_F(FlipCards, FlipButtonFollowsEveryTouchItIsGiven) {
  // Each step is one touch phase; the card is at (320, 500), 120 x 80. The card looks at no
  // touch id, so whichever touch is handed on last decides.
  enum Kind { Down, Move, Up, Cancel };
  struct Step {
    Kind kind;
    int id;
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // How often the callback must have run by the end of the steps.
    int calls;
    FlipState state;  // after the turns have finished
  };
  // The place of the latest touch decides the side, and each lift on the card calls back. In the
  // fourth case finger 2 moving outside sends the card to its front; finger 1 then lets go on it,
  // which counts one call but does not turn it again.
  const Case cases[] = {
      {"begun outside, slid in and let go inside",
       {{Down, 1, 10, 10}, {Move, 1, 320, 500}, {Up, 1, 320, 500}},
       1,
       BACK},
      {"a second finger let go on a held card",
       {{Down, 1, 320, 500}, {Down, 2, 10, 10}, {Move, 2, 320, 500}, {Up, 2, 320, 500}},
       1,
       BACK},
      {"a second finger moving outside a held card turns it to its front",
       {{Down, 1, 320, 500}, {Down, 2, 10, 10}, {Move, 2, 600, 10}},
       0,
       FRONT},
      {"the holder let go on it after a second finger moved outside",
       {{Down, 1, 320, 500}, {Down, 2, 10, 10}, {Move, 2, 600, 10}, {Up, 1, 320, 500}},
       1,
       FRONT},
      {"the cancel of another touch", {{Down, 1, 320, 500}, {Cancel, 2, 0, 0}}, 0, FRONT},
      {"two fingers let go on it",
       {{Down, 1, 320, 500}, {Down, 2, 330, 510}, {Up, 1, 320, 500}, {Up, 2, 330, 510}},
       2,
       BACK},
      {"let go outside after sliding off",
       {{Down, 1, 320, 500}, {Move, 1, 600, 10}, {Up, 1, 600, 10}},
       0,
       FRONT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one card, so its side and the counter are reset before each.
    flip->setDefault();
    calls = 0;
    // Keeps one touch object per finger for the length of a case, so a later move or lift carries
    // on from where that finger was.
    std::map<int, eng::Touch> fingers;
    for (const Step& step : c.steps) {
      const eng::Vec2 at(step.x, step.y);
      if (step.kind == Down) fingers.insert_or_assign(step.id, eng::Touch(step.id, at));
      auto found = fingers.find(step.id);
      eng::Touch other(step.id, at);
      // An id that never went down has no entry in the map, as with the cancel of touch 2, so a
      // temporary touch is passed for it.
      eng::Touch* finger = found != fingers.end() ? &found->second : &other;
      // A cancel leaves the touch where it last was; the coordinates given in its step are not
      // applied to a stored finger.
      if (step.kind != Cancel) finger->moveTo(at);
      switch (step.kind) {
        case Down:
          flip->onTouchBegan(finger, nullptr);
          break;
        case Move:
          flip->onTouchMoved(finger, nullptr);
          break;
        case Up:
          flip->onTouchEnded(finger, nullptr);
          break;
        case Cancel:
          flip->onTouchCancelled(finger, nullptr);
          break;
      }
    }
    // Thirty frames are 0.5 s, longer than the slowest flip card turn of 0.2 s + 0.2 s.
    for (int i = 0; i < 30; ++i) step(1.0f / 60);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(flip->getState(), c.state);
  }
}

TEST_F(FlipCards, EndedInsideWithoutCallbackTurnsToTheFront) {
  flip->setCallback(nullptr);
  eng::Touch finger = touchAt(320, 500);
  flip->onTouchBegan(&finger, nullptr);
  // Lets the card reach its back first, so that a turn to the front shows up as BACK_CLOSING.
  step(0.2f);
  flip->onTouchEnded(&finger, nullptr);
  EXPECT_EQ(flip->getState(), BACK_CLOSING);
}

TEST_F(FlipCards, PickerCardsAsARadioGroup) {
  // y 300 is above the picker card's top edge at 240. Unlike the flip card, this one refuses a
  // touch outside itself.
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
  // Both requests come with no time between them, so the second has to undo the first before
  // anything has moved. After 0.5 s the card must rest on its back at full width.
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
  // The rectangle is relative to the card's own centre, half of 120 x 80 to each side, and does
  // not include the position (320, 500).
  EXPECT_EQ(flip->getRect(), eng::Rect(-60, -40, 120, 80));
}

}  // namespace
