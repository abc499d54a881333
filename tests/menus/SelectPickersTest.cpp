/*
 * Opens the selection page's three pickers and checks that a choice made in one goes into GameData
 * at once, while the page beneath shows it only after the picker has closed, by OK or by the back
 * key. Unlocks, characters and bullets are prepared before openSelect; then the tap on a page
 * control opens the picker, and getOpenPicker is cast to the expected layer, where null ends the
 * test. Character tests compare the icons' tags, which also fixes their order. Loops over unlocked
 * characters call initData first, so that no case inherits the unlocks of the one before.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectFixture.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "support/CardLayout.h"

namespace {

using SelectPickersTest = SelectFixture;

// The icons of a character picker, in the order they were made (the OK button comes first).
std::vector<TapSprite*> iconsOf(const eng::RefVector<TapSprite>& buttons) {
  // The pointers are borrowed, so the list is good only while the picker still holds its buttons.
  // A picker with nothing but its OK button gives an empty list, so callers that read the first
  // icon need at least one.
  std::vector<TapSprite*> icons;
  for (size_t i = 1; i < buttons.size(); ++i) icons.push_back(buttons.at(i));
  return icons;
}

// Keeps the order of the icons, so one comparison checks both who is offered and in which order.
std::vector<int> tagsOf(const std::vector<TapSprite*>& icons) {
  std::vector<int> tags;
  for (TapSprite* icon : icons) tags.push_back(icon->getTag());
  return tags;
}

TEST_F(SelectPickersTest, TheDifficultyPickerOffersTheStagesUnlockedCardsInItsLayout) {
  struct Case {
    Util::DIFFICULT_UNLOCK unlock;
    size_t cards;
  };
  // Each unlock step adds one card. Three cards stand in a row; a fourth goes under normal, which
  // moves up to make room; with five, hell and god stand side by side in a lower row.
  const Case cases[] = {{Util::DIFFICULT_UNLOCK_HARD, 3},
                        {Util::DIFFICULT_UNLOCK_HELL, 4},
                        {Util::DIFFICULT_UNLOCK_GOD, 5}};
  const eng::Vec2 centre = ViewPoint::center(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlock);
    data()->setStageDifficultUnlock(Util::STAGE_0, c.unlock);
    SelectLayer* page = openSelect({});
    tap(button(page, 1));
    auto* picker = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), 3);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide.mp3"});
    EXPECT_EQ(picker->getCardCount(), c.cards);
    SelectFlipButton* easy = picker->getCard(Util::DIFFICULT_EASY);
    SelectFlipButton* normal = picker->getCard(Util::DIFFICULT_NORMAL);
    SelectFlipButton* hard = picker->getCard(Util::DIFFICULT_HARD);
    // The whole card size, not only its width. With a card 100 wide, easy stands 120 to the left
    // of the centre and hard 120 to the right.
    const eng::Size w = easy->getContentSize();
    EXPECT_EQ(easy->getPosition(), centre + eng::Vec2(-w.width - 20, 0));
    EXPECT_EQ(hard->getPosition(), centre + eng::Vec2(w.width + 20, 0));
    if (c.cards == 3) {
      EXPECT_EQ(normal->getPosition(), centre);
    } else {
      // The fourth card is dropped by the same half height, so the lower edge of normal and the
      // upper edge of hell meet at the centre.
      EXPECT_EQ(normal->getPosition(), centre + eng::Vec2(0, w.height / 2));
    }
    if (c.cards == 4) {
      EXPECT_EQ(picker->getCard(Util::DIFFICULT_HELL)->getPosition(),
                centre + eng::Vec2(0, -w.height / 2));
    }
    // For a card of 100 by 150, hell stands at (-70, -100) and god at (70, -100) from the centre.
    // Easy at (-120, 0) reaches down to -75 and hell up to -25, so the two overlap, as do hard and
    // god.
    if (c.cards == 5) {
      EXPECT_EQ(picker->getCard(Util::DIFFICULT_HELL)->getPosition(),
                centre + eng::Vec2(-w.width / 2 - 20, -2 * w.height / 3));
      EXPECT_EQ(picker->getCard(Util::DIFFICULT_GOD)->getPosition(),
                centre + eng::Vec2(w.width / 2 + 20, -2 * w.height / 3));
    }
  }
}

TEST_F(SelectPickersTest, ATapAnywhereOnACardChoosesTheCardDrawnThere) {
  for (Util::DIFFICULT_UNLOCK unlock :
       {Util::DIFFICULT_UNLOCK_HARD, Util::DIFFICULT_UNLOCK_HELL, Util::DIFFICULT_UNLOCK_GOD}) {
    SCOPED_TRACE(unlock);
    data()->setStageDifficultUnlock(Util::STAGE_0, unlock);
    SelectLayer* page = openSelect({});
    tap(button(page, 1));
    auto* picker = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
    ASSERT_NE(picker, nullptr);
    const size_t count = picker->getCardCount();
    // Makes sure that the cards really overlap here. Without a shared area the taps below would
    // not show which of two cards takes a point that lies on both.
    if (count == 5) {
      EXPECT_GT(
          sharedArea(picker->getCard(Util::DIFFICULT_EASY), picker->getCard(Util::DIFFICULT_HELL)),
          0);
      EXPECT_GT(
          sharedArea(picker->getCard(Util::DIFFICULT_HARD), picker->getCard(Util::DIFFICULT_GOD)),
          0);
    }
    // The picker stays open through all these taps, since a card only stores the choice. The card
    // number doubles as its difficulty value. The expected card comes from cardSeenAt and not from
    // the loop's number, because a point on one card may be covered by another.
    for (size_t d = 0; d < count; ++d) {
      const std::vector<eng::Vec2> points = pointsOn(picker->getCard(Util::DIFFICULT(d)));
      for (size_t p = 0; p < points.size(); ++p) {
        tapAt(points[p]);
        EXPECT_EQ(data()->getDifficult(), cardSeenAt(int(d), p, count))
            << "card " << d << " at " << points[p].x << ", " << points[p].y;
      }
    }
    // Normal and hell touch along the centre line: the card drawn on top takes it.
    if (unlock == Util::DIFFICULT_UNLOCK_HELL) {
      tapAt(ViewPoint::center(0, 0));
      EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_HELL);
    }
  }
}

TEST_F(SelectPickersTest, TouchingACardStoresItAtOnceAndOkRefreshesThePage) {
  data()->setStageDifficultUnlock(Util::STAGE_0, Util::DIFFICULT_UNLOCK_HELL);
  data()->setDifficult(Util::DIFFICULT_NORMAL, Util::STAGE_0);
  // Two different scores, so that the number shown in the picker tells which card it follows.
  data()->setHighScore(Util::STAGE_0, Util::DIFFICULT_HARD, 700);
  data()->setHighScore(Util::STAGE_0, Util::DIFFICULT_HELL, 900);
  SelectLayer* page = openSelect({});
  tap(button(page, 1));
  auto* picker = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  // The stored choice is marked at once, without a turn.
  EXPECT_EQ(picker->getCard(Util::DIFFICULT_NORMAL)->getState(), BACK);
  EXPECT_EQ(picker->getCard(Util::DIFFICULT_EASY)->getState(), FRONT);

  const eng::Vec2 hard = worldCentre(picker->getCard(Util::DIFFICULT_HARD));
  const eng::Vec2 hell = worldCentre(picker->getCard(Util::DIFFICULT_HELL));
  // No lift is needed: touching down stores HARD, and sliding the same finger on to the next card
  // stores HELL.
  touch(Phase::Began, 1, hard);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_HARD);
  EXPECT_EQ(picker->getHighScore()->getNum(), 700);
  touch(Phase::Moved, 1, hell);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_HELL);
  EXPECT_EQ(picker->getHighScore()->getNum(), 900);
  // Lifting off the cards changes nothing, and nothing under the dialog saw the touches.
  touch(Phase::Moved, 1, eng::Vec2(320, 1100));
  touch(Phase::Ended, 1, eng::Vec2(320, 1100));
  // Gives the cards time to finish turning before their sides are compared.
  stepSeconds(0.5f);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_HELL);
  EXPECT_EQ(picker->getCard(Util::DIFFICULT_HELL)->getState(), BACK);
  EXPECT_EQ(picker->getCard(Util::DIFFICULT_NORMAL)->getState(), FRONT);
  // HELL is already stored, but the page goes on showing normal until the picker closes.
  EXPECT_EQ(pictureOf(page->getDifficultButton()), "common_btn_normal.png");

  clearSounds();
  tap(picker->getOkButton());
  // OK has taken the picker off the page, so only the page is used from here on.
  EXPECT_EQ(page->getOpenPicker(), nullptr);
  EXPECT_EQ(find<SelectDifficultLayer>(page), nullptr);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide.mp3"});
  EXPECT_EQ(pictureOf(page->getDifficultButton()), "common_btn_hell.png");
  EXPECT_EQ(page->getHighScore()->getNum(), 900);
}

TEST_F(SelectPickersTest, AStoredDifficultyTheStageDoesNotOfferMarksNoCard) {
  data()->setStageDifficultUnlock(Util::STAGE_0, Util::DIFFICULT_UNLOCK_HARD);
  // The store keeps HELL although the stage is unlocked only up to HARD, so the stored choice can
  // name a card that the picker does not have.
  data()->setDifficult(Util::DIFFICULT_HELL, Util::STAGE_0);
  SelectLayer* page = openSelect({});
  tap(button(page, 1));
  auto* picker = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  // The values 0 to 2 are easy, normal and hard, all the cards at this unlock. The card for HELL
  // is not asked for, as there is none.
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(picker->getCard(static_cast<Util::DIFFICULT>(d))->getState(), FRONT);
  }
}

TEST_F(SelectPickersTest, TheBackKeyClosesOnlyThePickerAndThePageShowsTheStoredChoice) {
  SelectLayer* page = openSelect({});
  tap(button(page, 1));
  auto* picker = dynamic_cast<SelectDifficultLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  tapAt(worldCentre(picker->getCard(Util::DIFFICULT_HARD)));
  // Begins after the choice is made, so the lines found below come from the back key and the frame
  // after it.
  eng::LogCapture log;
  backKey();
  stepFrames(1);
  EXPECT_TRUE(log.contains("SelectDifficultLayer back"));
  EXPECT_TRUE(log.contains("select back"));
  EXPECT_EQ(find<SelectDifficultLayer>(page), nullptr);
  // One key press logs a line for the picker and one for the page, yet the menu must stay on the
  // selection page: the key that closes a picker does not leave for the title as well.
  EXPECT_EQ(menu()->getCurrentLayer(), LAYER_SELECT);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_HARD);
  EXPECT_EQ(pictureOf(page->getDifficultButton()), "common_btn_hard.png");
}

TEST_F(SelectPickersTest, TheMainPickerOffersTheUnlockedCharactersInRowsOrTwoRows) {
  struct Case {
    std::vector<Util::PLAYER> unlocked;
    std::vector<int> icons;
    bool twoRows;
  };
  // Characters 0 and 1 are offered with nothing unlocked. Up to three icons share one row, and a
  // fourth makes two rows.
  const Case cases[] = {
      {{}, {0, 1}, false},
      {{Util::PLAYER_LUC}, {0, 1, 2}, false},
      {{Util::PLAYER_LUC, Util::PLAYER_MIK}, {0, 1, 2, 3}, true},
      // Characters without icons take no place.
      {{Util::PLAYER_LUC, Util::PLAYER_OX, Util::PLAYER_GAV}, {0, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icons.size());
    // Without this reset PLAYER_MIK would stay unlocked from the third case, and the last one
    // would show four icons instead of three.
    data()->initData();
    for (Util::PLAYER p : c.unlocked) data()->setUnlockedCharacter(p);
    SelectLayer* page = openSelect({});
    tap(page->getMainWindow());
    auto* picker = dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker());
    ASSERT_NE(picker, nullptr);
    const std::vector<TapSprite*> icons = iconsOf(picker->getButtons());
    EXPECT_EQ(tagsOf(icons), c.icons);
    const float h = icons[0]->getContentSize().height;
    // For an icon 90 high the first row lies 60 below the centre and the second 120 below it.
    const float firstRow = ViewPoint::center(0, -2 * h / 3).y;
    EXPECT_EQ(icons[0]->getPositionY(), firstRow);
    // The first and the last icon are enough to tell the layouts apart: they share a height only
    // when there is one row.
    EXPECT_EQ(icons.back()->getPositionY(),
              c.twoRows ? ViewPoint::center(0, -4 * h / 3).y : firstRow);
  }
}

TEST_F(SelectPickersTest, TappingAnIconStoresTheMainCharacterAndGreysTheOthers) {
  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  SelectLayer* page = openSelect({});
  tap(page->getMainWindow());
  auto* picker = dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  const std::vector<TapSprite*> icons = iconsOf(picker->getButtons());
  clearSounds();
  // The third icon is PLAYER_LUC, since characters 0 and 1 come before the unlocked one.
  tap(icons[2]);
  EXPECT_EQ(data()->getPlayer(), Util::PLAYER_LUC);
  // Choosing is silent; the sound belongs to the OK button tapped further down.
  EXPECT_TRUE(effectsPlayed().empty());
  EXPECT_EQ(pictureOf(picker->getBigPicture()), "select_big_750.png");
  EXPECT_EQ(pictureOf(picker->getRows().getLabel(0)), "lbl7501.png");
  // The expected numbers are read after the tap, when PLAYER_LUC is already the stored character.
  EXPECT_EQ(picker->getLevelNumber()->getNum(), data()->getLevel());
  EXPECT_EQ(picker->getExpNumber()->getNum(), data()->getExpForLvUp());
  // The icons not chosen are tinted to 160 of 255 in each channel; the chosen one has full white,
  // which leaves its picture untinted.
  EXPECT_EQ(icons[0]->getColor(), eng::Color3B(160, 160, 160));
  EXPECT_EQ(icons[1]->getColor(), eng::Color3B(160, 160, 160));
  EXPECT_EQ(icons[2]->getColor(), eng::Color3B(255, 255, 255));
  // The page's window waits for OK.
  EXPECT_EQ(pictureOf(page->getMainWindow()), "select_small_700.png");

  // Button 0 is OK. The tap removes the picker, so its icons are not touched afterwards.
  tap(picker->getButtons().at(0));
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"decide.mp3"});
  EXPECT_EQ(page->getOpenPicker(), nullptr);
  EXPECT_EQ(pictureOf(page->getMainWindow()), "select_small_750.png");
  // Character 2 has no support chosen yet: the default for it is character 0.
  EXPECT_EQ(pictureOf(page->getSupportWindow()), "select_small_700.png");
}

TEST_F(SelectPickersTest, TheSupportPickerNeverOffersTheMainCharacter) {
  struct Case {
    Util::PLAYER main;
    std::vector<Util::PLAYER> unlocked;
    std::vector<int> icons;
  };
  // The main character is taken out of the unlocked ones: with PLAYER_LUC as main and PLAYER_MIK
  // unlocked, 0 to 3 lose 2 and leave 0, 1 and 3.
  const Case cases[] = {
      {Util::PLAYER_NAR, {}, {1}},
      {Util::PLAYER_ERI, {}, {0}},
      {Util::PLAYER_LUC, {Util::PLAYER_LUC}, {0, 1}},
      {Util::PLAYER_LUC, {Util::PLAYER_LUC, Util::PLAYER_MIK}, {0, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    // Comes before the unlocks and the main character, as it would wipe them if it ran later.
    data()->initData();
    for (Util::PLAYER p : c.unlocked) data()->setUnlockedCharacter(p);
    data()->setPlayer(c.main);
    SelectLayer* page = openSelect({});
    tap(page->getSupportWindow());
    auto* picker = dynamic_cast<SelectSupportCharacterLayer*>(page->getOpenPicker());
    ASSERT_NE(picker, nullptr);
    const std::vector<TapSprite*> icons = iconsOf(picker->getButtons());
    EXPECT_EQ(tagsOf(icons), c.icons);
    // A lone icon must stand on the centre line; for longer rows this test checks only who is
    // offered.
    if (icons.size() == 1) {
      EXPECT_EQ(icons[0]->getPositionX(), ViewPoint::center(0, 0).x);
    }
  }
}

TEST_F(SelectPickersTest, TappingASupportIconStoresItForTheMainCharacter) {
  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  data()->setPlayer(Util::PLAYER_NAR);
  SelectLayer* page = openSelect({});
  tap(page->getSupportWindow());
  auto* picker = dynamic_cast<SelectSupportCharacterLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  const std::vector<TapSprite*> icons = iconsOf(picker->getButtons());
  // PLAYER_NAR is the main character, so the icons begin at 1 and the second one is PLAYER_LUC.
  ASSERT_EQ(tagsOf(icons), (std::vector<int>{1, 2}));
  tap(icons[1]);
  // A support is stored for a given main character, so the lookup names PLAYER_NAR. The later call
  // without an argument must give the same answer, because he is still the main character.
  EXPECT_EQ(data()->getSupport(Util::PLAYER_NAR), Util::PLAYER_LUC);
  EXPECT_EQ(pictureOf(picker->getBigPicture()), "select_big_750.png");
  EXPECT_EQ(picker->getFriendshipNumber()->getNum(), data()->getSupPercent());
  // Closed by the back key: the choice stays, and the page's window shows it.
  backKey();
  stepFrames(1);
  EXPECT_EQ(find<SelectSupportCharacterLayer>(page), nullptr);
  EXPECT_EQ(data()->getSupport(), Util::PLAYER_LUC);
  EXPECT_EQ(pictureOf(page->getSupportWindow()), "select_small_750.png");
}

TEST_F(SelectPickersTest, PickerRowsHideTheSecondRowForAnEmptySlot) {
  data()->setPlayer(Util::PLAYER_NAR);
  data()->setBullets({Util::BULLET_TYPE(0), Util::BULLET_TYPE_NONE, Util::BULLET_TYPE(7)});
  SelectLayer* page = openSelect({});
  tap(page->getMainWindow());
  auto* picker = dynamic_cast<SelectMainCharacterLayer*>(page->getOpenPicker());
  ASSERT_NE(picker, nullptr);
  eng::Sprite* big = picker->getBigPicture();
  // A quarter of the picture's height below its position: at 700 with a height of 400 this gives
  // 600. The label, mark and level of the first row must all share that line when the second slot
  // is empty.
  const float base = big->getPositionY() - big->getContentSize().height / 4;
  const AttackRows& rows = picker->getRows();
  EXPECT_FLOAT_EQ(rows.getLabel(0)->getPositionY(), base);
  EXPECT_FLOAT_EQ(rows.getMark(0)->getPositionY(), base);
  EXPECT_FLOAT_EQ(rows.getLevel(0)->getPositionY(), base);
  // Only the middle row disappears; the third slot holds a bullet, so its label stays visible.
  EXPECT_FALSE(rows.getLabel(1)->isVisible());
  EXPECT_FALSE(rows.getLevel(1)->isVisible());
  EXPECT_TRUE(rows.getLabel(2)->isVisible());
}

}  // namespace
