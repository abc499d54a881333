/*
 * Puts the ranking list, the difficulty picker and the record window on an empty scene and reads
 * back what they show from their child nodes. For the list, rows go in as NtRankingUser values and
 * readCell turns a built cell into a ShownRow to compare. The picker reports through two
 * callbacks, one handing over the chosen difficulty and one telling that it closed, and the
 * fixture records both. A dialog may be destroyed while it closes, so checks made on it afterwards
 * go through a WeakRef taken before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankingUiFixture.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "ranking/DifficultLayer.h"
#include "ranking/LogLayer.h"
#include "ranking/TableScroll.h"
#include "support/CardLayout.h"
#include "support/ScreenProbe.h"

namespace {

// The parts of one built row: plate picture, rank, name, score and the two icons.
struct ShownRow {
  std::string plate;
  int rank = -1;
  std::string name;
  int score = -1;
  std::string mainIcon;
  std::string supportIcon;
};

// Relies on the order in which a row is built: the plate is the cell's first child, and of the
// plate's children the first number is the rank, the second the score, the first sprite the main
// icon and the second the support icon.
ShownRow readCell(eng::TableViewCell* cell) {
  ShownRow shown;
  auto* plate = dynamic_cast<eng::Sprite*>(cell->getChildren().at(0));
  if (plate == nullptr) return shown;
  shown.plate = probe::pictureName(plate);
  std::vector<eng::Sprite*> icons;
  std::vector<WidthVariableNumber*> numbers;
  for (eng::Node* child : plate->getChildren()) {
    if (auto* number = dynamic_cast<WidthVariableNumber*>(child)) numbers.push_back(number);
    if (auto* label = dynamic_cast<eng::Label*>(child)) shown.name = label->getString();
    if (auto* icon = dynamic_cast<eng::Sprite*>(child)) icons.push_back(icon);
  }
  // With any other count the order would mean nothing, so the fields keep -1 and the comparison in
  // the test fails visibly instead of mixing up rank and score.
  if (numbers.size() == 2) {
    shown.rank = numbers[0]->getNum();
    shown.score = numbers[1]->getNum();
  }
  if (icons.size() == 2) {
    shown.mainIcon = probe::pictureName(icons[0]);
    shown.supportIcon = probe::pictureName(icons[1]);
  }
  return shown;
}

class RankingDialogsTest : public RankingUiFixture {
 protected:
  void SetUp() override {
    RankingUiFixture::SetUp();
    scene = runEmptyScene();
  }
  eng::Scene* scene = nullptr;
};

TEST_F(RankingDialogsTest, ListShowsEveryRowWithItsPlateNumbersNameAndIcons) {
  const std::vector<NetworkData::NtRankingUser> rows = {
      {"alice", 1, 990, 0, 1}, {"ボブ", 2, 500, 2, 3}, {"", 3, 10, 1, 0},
      {"dan", 4, 9, 4, -1},    {"eve", 0, 0, -1, 5},   {"far", 1000, 1, 3, 2},
  };
  // Ranks 1 to 3 have plates of their own; 4, 0 and 1000 share the fourth. Icon numbers 0 to 3
  // stand for d700, d701, d750 and d752, while 4, 5 and -1 give no picture name.
  const ShownRow expected[] = {
      {"ranking_node_1.png", 1, "alice", 990, "d700_icon.png", "d701_icon.png"},
      {"ranking_node_2.png", 2, "ボブ", 500, "d750_icon.png", "d752_icon.png"},
      {"ranking_node_3.png", 3, "", 10, "d701_icon.png", "d700_icon.png"},
      {"ranking_node_4.png", 4, "dan", 9, "", ""},
      {"ranking_node_4.png", 0, "eve", 0, "", ""},
      {"ranking_node_4.png", 1000, "far", 1, "d752_icon.png", "d750_icon.png"},
  };
  TableScroll* list = TableScroll::create(eng::Size(640, 646), eng::Size(640, 170), rows);
  ASSERT_NE(list, nullptr);
  scene->addChild(list);
  stepFrames(1);
  eng::TableView* table = list->getTableView();
  EXPECT_EQ(list->numberOfCells(table), 6);
  EXPECT_FALSE(table->isBounceable());
  // Six rows of 170 make 1020, more than the view's 646, so the list has to scroll.
  EXPECT_FLOAT_EQ(table->getContentHeight(), 6 * 170);

  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Asks the list for the cell, which works for rows out of view too; the table's own
    // cellAtIndex gives null for those.
    eng::TableViewCell* cell = list->cellAtIndex(table, i);
    const ShownRow shown = readCell(cell);
    EXPECT_EQ(shown.plate, expected[i].plate);
    EXPECT_EQ(shown.rank, expected[i].rank);
    EXPECT_EQ(shown.name, expected[i].name);
    EXPECT_EQ(shown.score, expected[i].score);
    EXPECT_EQ(shown.mainIcon, expected[i].mainIcon);
    EXPECT_EQ(shown.supportIcon, expected[i].supportIcon);
  }
  // Row 0 is at the top of the view.
  ASSERT_NE(table->cellAtIndex(0), nullptr);
  // World y grows upwards, so the higher row has the larger y.
  EXPECT_GT(table->cellAtIndex(0)->convertToWorldSpace(eng::Vec2(0, 0)).y,
            table->cellAtIndex(1)->convertToWorldSpace(eng::Vec2(0, 0)).y);
}

TEST_F(RankingDialogsTest, DraggingTheListBringsTheLowerRowsIntoView) {
  std::vector<NetworkData::NtRankingUser> rows;
  // Index i - 1 holds the name p followed by i, so a name can be worked out from its row index at
  // the end.
  for (int i = 1; i <= 10; ++i) rows.push_back({"p" + std::to_string(i), i, 1000 - i, 0, 1});
  TableScroll* list = TableScroll::create(eng::Size(640, 646), eng::Size(640, 170), rows);
  list->setPosition(0, 245);
  scene->addChild(list);
  stepFrames(1);
  eng::TableView* table = list->getTableView();
  ASSERT_EQ(table->getShownIndices().front(), 0);
  EXPECT_EQ(table->cellAtIndex(9), nullptr) << "rows out of view are not built";

  touch(Phase::Began, eng::Vec2(320, 400));
  // The finger goes up from 400 to 1000 in steps of 20 with a frame after each. That is 600 in
  // all, about three and a half rows of 170, so row 0 leaves the view.
  for (int y = 420; y <= 1000; y += 20) {
    touch(Phase::Moved, eng::Vec2(320, static_cast<float>(y)));
    stepFrames(1);
  }
  touch(Phase::Ended, eng::Vec2(320, 1000));
  // Gives any movement left after the release time to settle before the shown rows are read.
  stepSeconds(1.0f);
  const std::vector<int> shown = table->getShownIndices();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(shown.front(), 0);
  EXPECT_GE(shown.back(), 5);
  // A cell that still carried the content of another row would fail here.
  EXPECT_EQ(readCell(table->cellAtIndex(shown.back())).name,
            "p" + std::to_string(shown.back() + 1));
}

TEST_F(RankingDialogsTest, ListKeepsItsOwnRowsAndCopesWithHostileNames) {
  std::vector<NetworkData::NtRankingUser> rows = {
      {std::string(100000, 'w'), 1, 1, 0, 0},
      {std::string("bad\xff\xfe\xc0name"), 2, 2, 0, 0},
  };
  TableScroll* list = TableScroll::create(eng::Size(640, 646), eng::Size(640, 170), rows);
  // The caller's rows are emptied right after create, so the list can only show them if it holds
  // its own copy.
  rows.clear();
  scene->addChild(list);
  stepFrames(2);
  ASSERT_EQ(list->getRows().size(), 2u);
  const ShownRow longName = readCell(list->cellAtIndex(list->getTableView(), 0));
  // The name of 100,000 characters must be cut before it reaches the label.
  EXPECT_LE(longName.name.size(), 100u);
  // The bytes 0xff, 0xfe and 0xc0 do not occur in valid UTF-8; they are dropped and the text on
  // both sides joins up.
  EXPECT_EQ(readCell(list->cellAtIndex(list->getTableView(), 1)).name, "badname");
  EXPECT_TRUE(eng::FrameLoop::getInstance()->saveScreenshot((root / "list.png").string()));
}

TEST_F(RankingDialogsTest, EmptyReplyGivesAnEmptyList) {
  // No rows is a valid input: the list is still created and simply has no cells.
  TableScroll* list = TableScroll::create(eng::Size(640, 646), eng::Size(640, 170), {});
  scene->addChild(list);
  stepFrames(1);
  EXPECT_EQ(list->numberOfCells(list->getTableView()), 0);
  EXPECT_TRUE(list->getTableView()->getShownIndices().empty());
}

// Picker: the cards offered by the selection page's stage, the preselected card, the choice.
class DifficultPickerTest : public RankingDialogsTest {
 protected:
  // The preselection is a plain number and need not belong to a card on offer; the test with an
  // unoffered one depends on this.
  DifficultLayer* open(int preselected) {
    DifficultLayer* picker = DifficultLayer::create(
        [this](Util::DIFFICULT chosen) { handed.push_back(chosen); }, preselected);
    picker->setClosedCallback([this] { ++closed; });
    scene->addChild(picker, 3);
    stepFrames(1);
    return picker;
  }
  // Whether the picker is still on the screen; a closed one may already be gone.
  bool isOpen(const eng::WeakRef<DifficultLayer>& picker) const {
    return picker.get() != nullptr && picker.get()->getParent() != nullptr;
  }
  static std::vector<int> backCards(DifficultLayer* picker) {
    std::vector<int> shown;
    for (SelectFlipButton* card : picker->getCards()) {
      // The selected card is the one turned to its back. A normal picker gives one tag here, and a
      // picker without a marked card gives an empty list.
      if (card->getState() == BACK) shown.push_back(card->getTag());
    }
    return shown;
  }

  std::vector<int> handed;
  int closed = 0;
};

TEST_F(DifficultPickerTest, OffersTheDifficultiesOpenOnTheSelectedStage) {
  const struct {
    Util::DIFFICULT_UNLOCK unlock;
    size_t cards;
  } cases[] = {{Util::DIFFICULT_UNLOCK_HARD, 3},
               {Util::DIFFICULT_UNLOCK_HELL, 4},
               {Util::DIFFICULT_UNLOCK_GOD, 5}};
  GameData* data = GameData::getInstance();
  data->setStage(Util::STAGE_2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unlock);
    data->setStageDifficultUnlock(Util::STAGE_2, c.unlock);
    // Keeps another stage at the smallest unlock. A picker that read stage 0 instead of the
    // selected stage 2 would offer 3 cards and fail the cases that expect 4 and 5.
    data->setStageDifficultUnlock(Util::STAGE_0, Util::DIFFICULT_UNLOCK_HARD);
    DifficultLayer* picker = open(Util::DIFFICULT_NORMAL);
    ASSERT_EQ(picker->getCards().size(), c.cards);
    // The tag equals the card's index, which is why the other tests can use a difficulty as an
    // index into getCards.
    for (size_t i = 0; i < c.cards; ++i) EXPECT_EQ(picker->getCards().at(i)->getTag(), int(i));
    EXPECT_EQ(backCards(picker), std::vector<int>{Util::DIFFICULT_NORMAL});
    picker->back();
  }
}

TEST_F(DifficultPickerTest, ATapAnywhereOnACardChoosesTheCardDrawnThere) {
  GameData* data = GameData::getInstance();
  const eng::Vec2 centre = ViewPoint::center(0, 0);
  for (Util::DIFFICULT_UNLOCK unlock :
       {Util::DIFFICULT_UNLOCK_HARD, Util::DIFFICULT_UNLOCK_HELL, Util::DIFFICULT_UNLOCK_GOD}) {
    SCOPED_TRACE(unlock);
    data->setStageDifficultUnlock(data->getStage(), unlock);
    DifficultLayer* picker = open(Util::DIFFICULT_EASY);
    const auto& cards = picker->getCards();
    if (cards.size() == 5) {
      // Hell and god at two thirds of a card's height under the centre line, over the lower
      // inner corners of easy and hard.
      const eng::Size w = cards.at(Util::DIFFICULT_HELL)->getContentSize();
      EXPECT_EQ(cards.at(Util::DIFFICULT_HELL)->getPosition(),
                centre + eng::Vec2(-w.width / 2 - 20, -2 * w.height / 3));
      EXPECT_EQ(cards.at(Util::DIFFICULT_GOD)->getPosition(),
                centre + eng::Vec2(w.width / 2 + 20, -2 * w.height / 3));
    }
    for (SelectFlipButton* card : cards) {
      // Several points per card are tapped, because a card can be covered at a corner while its
      // middle is free.
      const std::vector<eng::Vec2> points = pointsOn(card);
      for (size_t p = 0; p < points.size(); ++p) {
        tap(points[p]);
        // The expected card is not simply the one being looped over: with five cards, hell and god
        // lie over corners of easy and hard. The lookup therefore needs the point and the number
        // of cards as well as the tag.
        EXPECT_EQ(picker->getSelected(), cardSeenAt(card->getTag(), p, cards.size()))
            << "card " << card->getTag() << " at " << points[p].x << ", " << points[p].y;
      }
    }
    // Normal and hell touch along the centre line: the card drawn on top takes it.
    if (unlock == Util::DIFFICULT_UNLOCK_HELL) {
      // The centre is tapped with four cards only, since hell stands in another place when there
      // are five.
      tap(centre);
      EXPECT_EQ(picker->getSelected(), Util::DIFFICULT_HELL);
    }
    picker->back();
  }
}

TEST_F(DifficultPickerTest, TouchedCardIsHandedOverOnOk) {
  DifficultLayer* picker = open(Util::DIFFICULT_EASY);
  eng::WeakRef<DifficultLayer> weak(picker);
  SelectFlipButton* normal = picker->getCards().at(Util::DIFFICULT_NORMAL);
  touch(Phase::Began, worldCentre(normal));
  touch(Phase::Ended, worldCentre(normal));
  // Lets the card finish turning before its side is read.
  stepSeconds(0.5f);
  EXPECT_EQ(backCards(picker), std::vector<int>{Util::DIFFICULT_NORMAL});
  // Selecting hands nothing over yet; the choice leaves the picker only with OK.
  EXPECT_TRUE(handed.empty());
  tapNode(picker->getOkButton());
  EXPECT_EQ(handed, std::vector<int>{Util::DIFFICULT_NORMAL});
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(isOpen(weak));
}

TEST_F(DifficultPickerTest, SlidingAcrossTheCardsSelectsTheLastOneUnderTheFinger) {
  DifficultLayer* picker = open(Util::DIFFICULT_EASY);
  // One touch runs over three cards without a frame in between, so the selection must follow the
  // touch events themselves. Cards 0 and 1 have to turn back when the finger moves on.
  touch(Phase::Began, worldCentre(picker->getCards().at(0)));
  touch(Phase::Moved, worldCentre(picker->getCards().at(1)));
  touch(Phase::Moved, worldCentre(picker->getCards().at(2)));
  touch(Phase::Ended, worldCentre(picker->getCards().at(2)));
  stepSeconds(0.5f);
  EXPECT_EQ(picker->getSelected(), Util::DIFFICULT_HARD);
  EXPECT_EQ(backCards(picker), std::vector<int>{Util::DIFFICULT_HARD});
}

TEST_F(DifficultPickerTest, UnofferedPreselectionMarksNoCardAndIsHandedBackAsItWas) {
  GameData::getInstance()->setStageDifficultUnlock(GameData::getInstance()->getStage(),
                                                   Util::DIFFICULT_UNLOCK_HARD);
  // With three cards the tags go from 0 to 2, so no card matches this one. The value is kept all
  // the same, and OK returns it unchanged; whoever receives the choice must expect a difficulty
  // that was not on offer.
  DifficultLayer* picker = open(Util::DIFFICULT_GOD);
  EXPECT_TRUE(backCards(picker).empty());
  tapNode(picker->getOkButton());
  EXPECT_EQ(handed, std::vector<int>{Util::DIFFICULT_GOD});
}

TEST_F(DifficultPickerTest, BackKeyClosesWithoutHandingAnything) {
  DifficultLayer* picker = open(Util::DIFFICULT_EASY);
  eng::WeakRef<DifficultLayer> weak(picker);
  // A card is chosen first, so the empty handed list shows that back discards a real choice. The
  // closed callback still comes, as it does after OK.
  tapNode(picker->getCards().at(Util::DIFFICULT_HARD));
  picker->back();
  stepFrames(1);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(isOpen(weak));
}

TEST_F(RankingDialogsTest, RecordWindowShowsStoredAndPassedValues) {
  GameData* data = GameData::getInstance();
  data->setStage(Util::STAGE_1);
  data->setDifficult(Util::DIFFICULT_HARD);
  data->setHighScore(Util::STAGE_1, Util::DIFFICULT_HARD, 123450);
  data->setHighRank(Util::STAGE_1, Util::DIFFICULT_HARD, 7);
  data->setHighRank(Util::STAGE_0, Util::DIFFICULT_EASY, 2);  // another pair: not shown
  // Two plays are counted, which gives the 2 at the end of the expected numbers.
  data->addTotalPlay();
  data->addTotalPlay();
  const struct {
    int score;
    int rank;
  } cases[] = {{0, 0}, {4200, 31}};
  for (const auto& c : cases) {
    LogLayer* window = LogLayer::create(c.score, c.rank);
    scene->addChild(window, 3);
    stepFrames(1);
    std::vector<int> shown;
    for (eng::Node* child : window->getChildren()) {
      if (auto* number = dynamic_cast<WidthVariableNumber*>(child))
        shown.push_back(number->getNum());
    }
    // The numbers are compared in child order: stored score, stored rank, passed score, passed
    // rank, total plays. The stored ones belong to the selected stage and difficulty, and the
    // passed ones are shown as given, even when they are 0.
    EXPECT_EQ(shown, (std::vector<int>{123450, 7, c.score, c.rank, 2}));
    eng::WeakRef<LogLayer> weak(window);
    window->back();
    // Closed means either destroyed, where the weak reference gives null, or still alive but
    // without a parent.
    EXPECT_TRUE(weak.get() == nullptr || weak.get()->getParent() == nullptr);
  }
  // The window has a second way out, its own button, which must close it just as the back key
  // does.
  LogLayer* window = LogLayer::create(1, 1);
  scene->addChild(window, 3);
  stepFrames(1);
  eng::WeakRef<LogLayer> weak(window);
  tapNode(window->getBackButton());
  EXPECT_TRUE(weak.get() == nullptr || weak.get()->getParent() == nullptr);
}

}  // namespace
