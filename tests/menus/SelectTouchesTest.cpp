// The selection page played with several fingers, cancelled touches and presses that wander, as
// a player does: whatever happens, exactly one thing (or nothing) is done, the run starts at most
// once, and afterwards the menus still answer taps and the back key.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectFixture.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"

namespace {

enum class Control { Back, Difficulty, Main, Support, Left, Right, Start, Strip, Empty };

const char* nameOf(Control control) {
  switch (control) {
    case Control::Back:
      return "back";
    case Control::Difficulty:
      return "difficulty";
    case Control::Main:
      return "main window";
    case Control::Support:
      return "support window";
    case Control::Left:
      return "left arrow";
    case Control::Right:
      return "right arrow";
    case Control::Start:
      return "start";
    case Control::Strip:
      return "strip";
    case Control::Empty:
      return "empty spot";
  }
  return "?";
}

// What the page did, as a player would see it.
enum class Outcome {
  Nothing,
  Title,
  DifficultyPicker,
  MainPicker,
  SupportPicker,
  Left,
  Right,
  Started
};

const char* nameOf(Outcome outcome) {
  const char* names[] = {"nothing",        "title",      "difficulty picker", "main picker",
                         "support picker", "strip left", "strip right",       "started"};
  return names[static_cast<int>(outcome)];
}

// What a tap on the control alone does.
Outcome tapOutcome(Control control) {
  switch (control) {
    case Control::Back:
      return Outcome::Title;
    case Control::Difficulty:
      return Outcome::DifficultyPicker;
    case Control::Main:
      return Outcome::MainPicker;
    case Control::Support:
      return Outcome::SupportPicker;
    case Control::Left:
      return Outcome::Left;
    case Control::Right:
      return Outcome::Right;
    case Control::Start:
      return Outcome::Started;
    default:
      return Outcome::Nothing;
  }
}

const Control kButtons[] = {Control::Back, Control::Difficulty, Control::Main, Control::Support,
                            Control::Left, Control::Right,      Control::Start};

class SelectTouchesTest : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    // The opening story is seen: every start builds a stage, which counts the play.
    eng::SettingsStore::getInstance()->setBool("s7900.txt_advShow", false);
  }

  // A fresh menu on the selection page, strip on stage 0 of three.
  SelectLayer* open() {
    PlayData::getInstance()->setSelectedStageNum(0);
    SelectLayer* page = openSelect({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2});
    plays = data()->getTotalPlay();
    return page;
  }

  static eng::Vec2 pointOf(SelectLayer* page, Control control) {
    switch (control) {
      case Control::Back:
        return worldCentre(button(page, 0));
      case Control::Difficulty:
        return worldCentre(button(page, 1));
      case Control::Main:
        return worldCentre(button(page, 2));
      case Control::Support:
        return worldCentre(button(page, 3));
      case Control::Left:
        return worldCentre(button(page, 4));
      case Control::Right:
        return worldCentre(button(page, 5));
      case Control::Start:
        return worldCentre(page->getStartButton());
      case Control::Strip:
        return worldCentre(page->getStrip());
      case Control::Empty:
        break;
    }
    // Between the character windows and the start card.
    return eng::Vec2(320, 336);
  }

  // Looks a moment after the last input; the page pointer is not used once the menu is gone.
  Outcome outcome(SelectLayer* page) {
    stepSeconds(0.5f);
    if (menu() == nullptr)
      return runningLayer<StageScene>() != nullptr ? Outcome::Started : Outcome::Nothing;
    EXPECT_LE(dialogsOn(page), 1u) << "pickers stacked";
    if (menu()->getCurrentLayer() == LAYER_TITLE) {
      EXPECT_EQ(dialogsOn(page), 0u) << "a picker left on the page behind the title";
      return Outcome::Title;
    }
    ModalLayer* picker = page->getOpenPicker();
    if (dynamic_cast<SelectDifficultLayer*>(picker) != nullptr) return Outcome::DifficultyPicker;
    if (dynamic_cast<SelectMainCharacterLayer*>(picker) != nullptr) return Outcome::MainPicker;
    if (dynamic_cast<SelectSupportCharacterLayer*>(picker) != nullptr) {
      return Outcome::SupportPicker;
    }
    if (data()->getStage() == Util::STAGE_2) return Outcome::Left;
    if (data()->getStage() == Util::STAGE_1) return Outcome::Right;
    return Outcome::Nothing;
  }

  static size_t dialogsOn(SelectLayer* page) {
    size_t count = 0;
    for (eng::Node* child : page->getChildren()) {
      if (dynamic_cast<ModalLayer*>(child) != nullptr) ++count;
    }
    return count;
  }

  // After a start the run has been counted once; otherwise not at all, and the menus answer: the
  // back key closes an open picker, the back button leads to the title, the free-play card back
  // to the selection page, whose difficulty button opens its picker.
  void expectStillAnswering(SelectLayer* page, Outcome seen) {
    EXPECT_EQ(data()->getTotalPlay(), plays + (seen == Outcome::Started ? 1 : 0));
    if (seen == Outcome::Started) return;
    ASSERT_NE(menu(), nullptr);
    if (page->getOpenPicker() != nullptr) {
      backKey();
      stepFrames(1);
      ASSERT_EQ(dialogsOn(page), 0u) << "the back key did not close the picker";
    }
    if (menu()->getCurrentLayer() == LAYER_SELECT) {
      tap(button(page, 0));
      stepSeconds(0.4f);
    }
    ASSERT_EQ(menu()->getCurrentLayer(), LAYER_TITLE) << "the back button did not answer";
    tap(find<TitleLayer>(menu())->getCards().at(0));
    stepSeconds(0.4f);
    ASSERT_EQ(menu()->getCurrentLayer(), LAYER_SELECT) << "the title did not answer";
    tap(button(page, 1));
    ASSERT_NE(dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker()), nullptr);
    backKey();
    stepFrames(1);
    EXPECT_EQ(page->getOpenPicker(), nullptr);
  }

  int plays = 0;
};

TEST_F(SelectTouchesTest, TwoFingersLiftedInOneFrameDoOneThingAtMost) {
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    for (size_t j = i; j < std::size(kButtons); ++j) {
      const Control a = kButtons[i];
      const Control b = kButtons[j];
      // Two fingers on one tap button are one press; only the start card is tried twice.
      if (a == b && a != Control::Start) continue;
      SCOPED_TRACE(std::string(nameOf(a)) + " + " + nameOf(b));
      SelectLayer* page = open();
      const eng::Vec2 pa = pointOf(page, a);
      const eng::Vec2 pb = pointOf(page, b) + eng::Vec2(a == b ? 20 : 0, 0);
      touch(Phase::Began, 1, pa);
      stepFrames(1);
      touch(Phase::Began, 2, pb);
      stepFrames(2);
      eng::InputDispatcher::getInstance()->dispatchTouches(Phase::Ended, {{1, pa}, {2, pb}});
      const Outcome seen = outcome(page);
      // The start card acts within the lift, before any tap button's callback; afterwards the
      // page takes nothing more.
      // Both arrows may turn the strip, one after the other, back to where it was.
      const bool arrows = (a == Control::Left || a == Control::Right) &&
                          (b == Control::Left || b == Control::Right);
      if (a == Control::Start || b == Control::Start) {
        EXPECT_EQ(seen, Outcome::Started) << nameOf(seen);
      } else {
        EXPECT_TRUE(seen == tapOutcome(a) || seen == tapOutcome(b) ||
                    (arrows && seen == Outcome::Nothing))
            << nameOf(seen);
      }
      expectStillAnswering(page, seen);
    }
  }
}

TEST_F(SelectTouchesTest, TwoFingersOnTheStartCardKeepTheOpeningStory) {
  // A fresh store: the first start plays the opening story, which the second must not replace.
  eng::SettingsStore::getInstance()->setBool("s7900.txt_advShow", true);
  SelectLayer* page = open();
  const eng::Vec2 start = pointOf(page, Control::Start);
  touch(Phase::Began, 1, start);
  touch(Phase::Began, 2, start + eng::Vec2(30, 0));
  eng::InputDispatcher::getInstance()->dispatchTouches(Phase::Ended,
                                                       {{1, start}, {2, start + eng::Vec2(30, 0)}});
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide_big.mp3"});
  stepFrames(2);
  EXPECT_NE(runningLayer<AdvScene>(), nullptr);
  EXPECT_FALSE(eng::SettingsStore::getInstance()->getBool("s7900.txt_advShow", true));
  // The stage is built only once the story has been told.
  EXPECT_EQ(data()->getTotalPlay(), plays);
}

TEST_F(SelectTouchesTest, ACancelledPressNeverActsWhenItsTouchIdComesBack) {
  const Control elsewhere[] = {Control::Back,    Control::Difficulty, Control::Main,
                               Control::Support, Control::Left,       Control::Right,
                               Control::Start,   Control::Strip,      Control::Empty};
  for (Control pressed : kButtons) {
    for (Control tapped : elsewhere) {
      if (tapped == pressed) continue;
      SCOPED_TRACE(std::string(nameOf(pressed)) + " cancelled, then " + nameOf(tapped));
      SelectLayer* page = open();
      // The platform takes the touch away (focus lost) and reuses its id for the next one.
      touch(Phase::Began, 1, pointOf(page, pressed));
      stepFrames(2);
      touch(Phase::Cancelled, 1, pointOf(page, pressed));
      stepFrames(2);
      tapAt(pointOf(page, tapped));
      const Outcome seen = outcome(page);
      EXPECT_EQ(seen, tapOutcome(tapped)) << nameOf(seen);
      expectStillAnswering(page, seen);
    }
  }
}

TEST_F(SelectTouchesTest, APressBegunElsewhereAndLetGoOnTheStartCardStartsNothing) {
  const Control origins[] = {Control::Back, Control::Difficulty, Control::Main,  Control::Support,
                             Control::Left, Control::Right,      Control::Strip, Control::Empty};
  for (Control origin : origins) {
    SCOPED_TRACE(nameOf(origin));
    SelectLayer* page = open();
    const eng::Vec2 from = pointOf(page, origin);
    const eng::Vec2 start = pointOf(page, Control::Start);
    touch(Phase::Began, 1, from);
    stepFrames(2);
    touch(Phase::Moved, 1, (from + start) * 0.5f);
    touch(Phase::Moved, 1, start);
    stepSeconds(0.3f);
    EXPECT_EQ(page->getStartButton()->getState(), FRONT);
    touch(Phase::Ended, 1, start);
    // A drag of the strip may turn it; nothing else may happen.
    const Outcome seen = outcome(page);
    if (origin == Control::Strip) {
      EXPECT_TRUE(seen == Outcome::Nothing || seen == Outcome::Right) << nameOf(seen);
    } else {
      EXPECT_EQ(seen, Outcome::Nothing) << nameOf(seen);
    }
    expectStillAnswering(page, seen);
  }
}

TEST_F(SelectTouchesTest, AFingerHeldWhileAPickerOpensActsOnNothingUnderIt) {
  struct Case {
    Control held;
    Control opener;
  };
  const Case cases[] = {
      {Control::Start, Control::Difficulty},
      {Control::Main, Control::Difficulty},
      {Control::Left, Control::Support},
      {Control::Strip, Control::Main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.held)) + " held, " + nameOf(c.opener) + " tapped");
    SelectLayer* page = open();
    const eng::Vec2 held = pointOf(page, c.held);
    const eng::Vec2 aside = held + eng::Vec2(-300, 0);
    touch(Phase::Began, 1, held);
    touch(Phase::Began, 2, pointOf(page, c.opener));
    touch(Phase::Ended, 2, pointOf(page, c.opener));
    stepFrames(2);
    ASSERT_NE(page->getOpenPicker(), nullptr);
    // A button's press is let go on the button, a drag of the strip far enough to turn it.
    touch(Phase::Moved, 1, aside);
    if (c.held != Control::Strip) touch(Phase::Moved, 1, held);
    touch(Phase::Ended, 1, c.held == Control::Strip ? aside : held);
    EXPECT_EQ(outcome(page), tapOutcome(c.opener));
    EXPECT_EQ(data()->getStage(), Util::STAGE_0);
    expectStillAnswering(page, tapOutcome(c.opener));
  }
}

TEST_F(SelectTouchesTest, AFingerHeldAcrossAPageSwitchLeavesNothingBehind) {
  // The back button leaves while another finger holds a control; when the page comes back, a
  // new touch with that finger's id must find nothing pressed.
  for (Control held : {Control::Main, Control::Start, Control::Strip, Control::Difficulty}) {
    SCOPED_TRACE(nameOf(held));
    SelectLayer* page = open();
    touch(Phase::Began, 1, pointOf(page, held));
    touch(Phase::Began, 2, pointOf(page, Control::Back));
    touch(Phase::Ended, 2, pointOf(page, Control::Back));
    stepSeconds(0.1f);
    touch(Phase::Ended, 1, pointOf(page, held));  // lost in the switch
    stepSeconds(0.4f);
    ASSERT_EQ(menu()->getCurrentLayer(), LAYER_TITLE);
    tap(find<TitleLayer>(menu())->getCards().at(0));
    stepSeconds(0.4f);
    ASSERT_EQ(menu()->getCurrentLayer(), LAYER_SELECT);
    // The new touch begins on nothing and ends on the held control (a drag for the strip).
    const eng::Vec2 empty = pointOf(page, Control::Empty);
    touch(Phase::Began, 1, empty);
    if (held == Control::Strip) {
      touch(Phase::Moved, 1, empty + eng::Vec2(-300, 0));
      touch(Phase::Ended, 1, empty + eng::Vec2(-300, 0));
    } else {
      touch(Phase::Ended, 1, pointOf(page, held));
    }
    const Outcome seen = outcome(page);
    EXPECT_EQ(seen, Outcome::Nothing) << nameOf(seen);
    EXPECT_EQ(page->getStartButton()->getState(), FRONT);
    expectStillAnswering(page, seen);
  }
}

}  // namespace
