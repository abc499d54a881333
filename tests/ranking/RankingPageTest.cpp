/*
 * Drives the ranking page with taps, frames and canned replies, then checks what it displays,
 * which requests it sends and what it stores. Opening the page with a stored name leaves one top
 * list request waiting, and answerOldest hands a reply body to the request that has waited
 * longest, so the order of answers decides which query each body belongs to. A reply counts only
 * if its stage and difficulty match those selected. Game data that should shape the arrival, such
 * as the name, the stages or the unlocks, is set before openPage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RankingUiFixture.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "foundation/GameData.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/MenuScene.h"
#include "ranking/DifficultLayer.h"
#include "ranking/InputTextLayer.h"
#include "ranking/LogLayer.h"
#include "ranking/RankingLayer.h"
#include "ranking/TableScroll.h"
#include "support/FakeHttpTransport.h"
#include "support/WindowShape.h"

namespace {

// Positions in the list that the page's getButtons returns, so the order here has to follow the
// order in which the page adds its buttons.
enum Button { DIFFICULTY = 0, BACK, RECORD, TOGGLE, LEFT_ARROW, RIGHT_ARROW };

// The helpers look everything up from the page at each call, because lists and dialogs come and go
// during a test and a kept pointer could outlive its node.
class RankingPageTest : public RankingUiFixture {
 protected:
  void SetUp() override {
    RankingUiFixture::SetUp();
    // This id is what the expected request bodies carry, as in "id=dev-9&stage=0&dif=0".
    eng::SettingsStore::getInstance()->setString("uuid", "dev-9");
    // With an empty name the arrival would open the name dialog and send no query, so tests of
    // that path clear the name again themselves.
    GameData::getInstance()->setUserName("me");
  }

  // Returns with the arrival's top list request still unanswered; the first answerOldest of a test
  // goes to that one.
  void openPage() {
    buildMenu();
    arrive();
  }

  TapSprite* button(Button which) const { return page->getButtons().at(which); }

  // Finds an open dialog by its type among the page's direct children. A null result is how the
  // tests tell that the dialog is closed.
  template <class T>
  T* dialog() const {
    for (eng::Node* child : page->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }

  // Gives 0 both for a missing list and for one without rows; a test that needs to tell them apart
  // looks at getRankingList itself.
  size_t shownRows() const {
    TableScroll* list = page->getRankingList();
    return list == nullptr ? 0 : list->getRows().size();
  }
  std::vector<std::string> shownNames() const {
    std::vector<std::string> names;
    if (TableScroll* list = page->getRankingList()) {
      for (const auto& row : list->getRows()) names.push_back(row.name);
    }
    return names;
  }
  int shownRank() const { return page->getRankNumber()->getNum(); }

  // The plate of the list's row `index`, while that row's cell is built.
  eng::Sprite* plateOf(int index) const {
    TableScroll* list = page->getRankingList();
    if (list == nullptr) return nullptr;
    for (eng::Node* child : list->getTableView()->getContainer()->getChildren()) {
      auto* cell = dynamic_cast<eng::TableViewCell*>(child);
      // Cells are matched by the row index they hold, not by their place among the container's
      // children.
      if (cell == nullptr || cell->getIdx() != index) continue;
      for (eng::Node* part : cell->getChildren()) {
        if (auto* plate = dynamic_cast<eng::Sprite*>(part)) return plate;
      }
    }
    return nullptr;
  }

  // Saves the frame under the build folder and reads it back.
  static shape::Shot shoot(const std::string& file) {
    return shape::take(std::string(HV_BINARY_DIR) + "/" + file);
  }
  // A dialog's pictures are drawn; the page's are not (dimmed or covered).
  static void expectOverThePage(const shape::Shot& frame,
                                const std::vector<eng::Sprite*>& dialogPictures,
                                const std::vector<eng::Sprite*>& pagePictures) {
    for (eng::Sprite* shown : dialogPictures) EXPECT_TRUE(shape::showsItsPicture(frame, shown));
    for (eng::Sprite* behind : pagePictures) EXPECT_FALSE(shape::showsItsPicture(frame, behind));
  }
  int shownScore() const { return page->getScoreNumber()->getNum(); }
};

// Building the page sends nothing; only the arrival asks, for stage 0 and difficulty 0.
TEST_F(RankingPageTest, ArrivalAsksForTheTopListAndShowsTheReply) {
  buildMenu();
  EXPECT_TRUE(transport->getRequests().empty()) << "building the page asks the server nothing";
  arrive();
  ASSERT_EQ(sentTo("getscore.php").size(), 1u);
  EXPECT_EQ(sentTo("getscore.php")[0].body, "id=dev-9&stage=0&dif=0");

  // The header reads stage 0, difficulty 0, rank 12, score 345. The last record ",,7" has an empty
  // rank and is dropped, which leaves two rows.
  answerOldest("0,0,12,345@alice,1,990,0,1@bob,2,500,1,0@,,7");
  stepFrames(1);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"alice", "bob"}));
  EXPECT_EQ(shownRank(), 12);
  EXPECT_EQ(shownScore(), 345);
  EXPECT_EQ(GameData::getInstance()->getHighRank(Util::STAGE_0, Util::DIFFICULT_EASY), 12);
  EXPECT_EQ(page->getRankingList()->getTableView()->getShownIndices().size(), 2u);
}

// A rank of 0 means that there is none: it never replaces a stored rank, and any real rank
// replaces it. So 0 then 7 keeps 7, while 4 then 0 keeps 4.
TEST_F(RankingPageTest, BestRankKeepsTheSmallestRankEverReported) {
  const struct {
    int stored;
    int reported;
    int kept;
  } cases[] = {{5, 3, 3}, {5, 7, 5}, {0, 7, 7}, {0, 0, 0}, {4, 0, 4}};
  openPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " then " << c.reported);
    // The loop uses up requests still waiting, such as the arrival's, so that the next answer
    // reaches the one loadRanking sends. Its body names stage 9 and difficulty 9, which are not
    // selected, so it leaves the stored rank just set here untouched.
    GameData::getInstance()->setHighRank(Util::STAGE_0, Util::DIFFICULT_EASY, c.stored);
    while (waitingRequests() > 0) answerOldest("9,9");
    page->loadRanking();
    answerOldest("0,0," + std::to_string(c.reported) + ",100");
    EXPECT_EQ(GameData::getInstance()->getHighRank(Util::STAGE_0, Util::DIFFICULT_EASY), c.kept);
    // The page shows the rank as reported, not the best one: 5 then 7 shows 7 and keeps 5.
    EXPECT_EQ(shownRank(), c.reported);
  }
}

// The two lists come from different scripts, and each switch sends a new query. The header of the
// list around the player holds just stage and difficulty, so the rank and score on the page must
// survive from the earlier top list reply.
TEST_F(RankingPageTest, ToggleShowsTheListAroundThePlayerAndBack) {
  openPage();
  answerOldest("0,0,40,800@top,1,9999,0,0");
  tapNode(button(TOGGLE));
  EXPECT_EQ(page->getListMode(), RankingLayer::NEAR_LIST);
  ASSERT_EQ(sentTo("getscore_environ.php").size(), 1u);
  EXPECT_EQ(sentTo("getscore_environ.php")[0].body, "id=dev-9&stage=0&dif=0");
  answerOldest("0,0@above,39,810,1,1@me,40,800,0,1@below,41,790,2,-1");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"above", "me", "below"}));
  EXPECT_EQ(shownRank(), 40) << "the list around the player leaves the numbers alone";
  EXPECT_EQ(shownScore(), 800);

  tapNode(button(TOGGLE));
  EXPECT_EQ(page->getListMode(), RankingLayer::TOP_LIST);
  // One from the arrival and one from switching back; the first top list is not reused.
  EXPECT_EQ(sentTo("getscore.php").size(), 2u);
  const auto effects = effectsPlayed();
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "decide.mp3"), 2);
}

// A choice in the picker does three things at once: it closes the picker, goes back to the top
// list and asks for the chosen difficulty.
TEST_F(RankingPageTest, PickerChoiceAsksForTheTopListOfThatDifficulty) {
  GameData::getInstance()->setStageDifficultUnlock(GameData::getInstance()->getStage(),
                                                   Util::DIFFICULT_UNLOCK_GOD);
  openPage();
  answerOldest("0,0,1,1");
  tapNode(button(TOGGLE));  // the picker's choice returns to the top list
  tapNode(button(DIFFICULTY));
  DifficultLayer* picker = dialog<DifficultLayer>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(page->getDifficultLayer(), picker);
  ASSERT_EQ(picker->getCards().size(), 5u);

  // Cards are indexed by difficulty value, and the same value goes out in the request, here as
  // dif=3.
  tapNode(picker->getCards().at(Util::DIFFICULT_HELL));
  tapNode(picker->getOkButton());
  EXPECT_EQ(dialog<DifficultLayer>(), nullptr);
  EXPECT_EQ(page->getDifficultLayer(), nullptr);
  EXPECT_EQ(page->getDifficult(), Util::DIFFICULT_HELL);
  EXPECT_EQ(page->getListMode(), RankingLayer::TOP_LIST);
  // The toggle's query went to getscore_environ.php and is not counted here, so these are the
  // arrival's and the picker's.
  ASSERT_EQ(sentTo("getscore.php").size(), 2u);
  EXPECT_EQ(sentTo("getscore.php")[1].body, "id=dev-9&stage=0&dif=3");
  EXPECT_NE(button(DIFFICULTY)->getTexture()->getPath().find("common_btn_hell.png"),
            std::string::npos);
}

// Replies carry no request id, so the page compares the stage and difficulty in the header with
// its own selection. Each of the two is made to differ once, and the log text tells which check
// dropped the reply.
TEST_F(RankingPageTest, RepliesForAnotherStageOrDifficultyChangeNothing) {
  GameData::getInstance()->setRankingStage({Util::STAGE_0, Util::STAGE_2});
  eng::LogCapture log;
  openPage();
  EXPECT_EQ(page->getStage(), Util::STAGE_0);
  // The ranking has stages 0 and 2 only, so one step to the right goes from 0 to 2. The arrival's
  // request for stage 0 is still open and is therefore the oldest.
  tapNode(button(RIGHT_ARROW));
  stepSeconds(0.3f);
  EXPECT_EQ(page->getStage(), Util::STAGE_2);
  ASSERT_EQ(sentTo("getscore.php").size(), 2u);
  EXPECT_EQ(sentTo("getscore.php")[1].body, "id=dev-9&stage=2&dif=0");

  answerOldest("0,0,5,50@late,1,1,0,0");  // the reply for the stage the carousel left
  EXPECT_EQ(shownRows(), 0u);
  EXPECT_EQ(shownRank(), 0);
  answerOldest("2,1,5,50@other,1,1,0,0");  // the shown stage, another difficulty
  EXPECT_EQ(shownRows(), 0u);
  EXPECT_TRUE(log.contains("stageの不一致 選択中のデータではない"));
  EXPECT_TRUE(log.contains("難易度の不一致 選択中のデータではない"));

  // Both earlier requests are used up, so a new one is needed to show that a matching reply still
  // fills the list after the dropped ones.
  page->loadRanking();
  answerOldest("2,0,3,70@now,1,1,0,0");
  EXPECT_EQ(shownNames(), std::vector<std::string>{"now"});
}

// Opens the window before and after a reply. The window's third number is the score and its fourth
// the rank, the reverse of the reply's header: "0,0,8,4321" gives 4321, then 8.
TEST_F(RankingPageTest, RecordWindowShowsTheNumbersOnThePage) {
  openPage();
  tapNode(button(RECORD));
  LogLayer* window = dialog<LogLayer>();
  ASSERT_NE(window, nullptr);
  std::vector<int> shown;
  for (eng::Node* child : window->getChildren()) {
    if (auto* number = dynamic_cast<WidthVariableNumber*>(child)) shown.push_back(number->getNum());
  }
  // Stops the test here if a number is missing, as the checks below index into the vector.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[2], 0);
  EXPECT_EQ(shown[3], 0);
  // The window swallows the page's touches: the difficulty button under it does not react.
  tapNode(button(DIFFICULTY));
  EXPECT_EQ(dialog<DifficultLayer>(), nullptr);
  tapNode(window->getBackButton());
  EXPECT_EQ(dialog<LogLayer>(), nullptr);

  answerOldest("0,0,8,4321");
  tapNode(button(RECORD));
  shown.clear();
  for (eng::Node* child : dialog<LogLayer>()->getChildren()) {
    if (auto* number = dynamic_cast<WidthVariableNumber*>(child)) shown.push_back(number->getNum());
  }
  EXPECT_EQ(shown[2], 4321);
  EXPECT_EQ(shown[3], 8);
}

// The query is held back until a name exists. Confirming the dialog stores the name, sends it to
// rename.php and then lets the top list query go out.
TEST_F(RankingPageTest, FirstVisitAsksForANameBeforeAnyQuery) {
  GameData::getInstance()->setUserName("");
  openPage();
  InputTextLayer* name = dialog<InputTextLayer>();
  ASSERT_NE(name, nullptr);
  EXPECT_TRUE(transport->getRequests().empty());

  typeInto(name->getEditBox(), "ゆき");
  tapNode(name->getOkButton());
  EXPECT_EQ(dialog<InputTextLayer>(), nullptr);
  EXPECT_EQ(GameData::getInstance()->getUserName(), "ゆき");
  ASSERT_EQ(sentTo("rename.php").size(), 1u);
  // The name travels as percent-encoded UTF-8, three bytes for each of the two characters.
  EXPECT_EQ(sentTo("rename.php")[0].body, "id=dev-9&name=%E3%82%86%E3%81%8D");
  EXPECT_EQ(sentTo("getscore.php").size(), 1u);
}

// Cancelling leaves the name empty and sends nothing, which is why the next arrival opens the
// dialog again.
TEST_F(RankingPageTest, CancellingTheNameDialogReturnsToTheTitle) {
  GameData::getInstance()->setUserName("");
  openPage();
  ASSERT_NE(dialog<InputTextLayer>(), nullptr);
  // Forgets the music started so far, so that the check below sees just what the cancel button
  // starts.
  audio->clearCalls();
  tapNode(dialog<InputTextLayer>()->getCancelButton());
  EXPECT_EQ(menu->getCurrentLayer(), LAYER_TITLE);
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"m706_title.mp3"});
  EXPECT_TRUE(transport->getRequests().empty());
  EXPECT_EQ(GameData::getInstance()->getUserName(), "");

  // The next visit asks again.
  stepSeconds(0.4f);
  arrive();
  EXPECT_NE(dialog<InputTextLayer>(), nullptr);
}

// The first press is used up by the picker and must not reach the page's own handler; the second
// finds no dialog, so the page logs it and stays.
TEST_F(RankingPageTest, BackKeyClosesThePickerAndOtherwiseOnlyLogs) {
  openPage();
  tapNode(button(DIFFICULTY));
  ASSERT_NE(dialog<DifficultLayer>(), nullptr);
  eng::LogCapture log;
  backKey();
  EXPECT_EQ(dialog<DifficultLayer>(), nullptr);
  EXPECT_EQ(page->getDifficultLayer(), nullptr);
  EXPECT_FALSE(log.contains("RankingLayer back key"));
  backKey();
  EXPECT_TRUE(log.contains("RankingLayer back key"));
  EXPECT_EQ(menu->getCurrentLayer(), LAYER_RANKING);
}

// The late reply names the selected stage and difficulty, so the match check alone would let it
// through; it has to be dropped because the page has been left.
TEST_F(RankingPageTest, BackButtonLeavesAndDropsLateReplies) {
  openPage();
  answerOldest("0,0,3,30@a,1,1,0,0");
  ASSERT_EQ(shownRows(), 1u);
  page->loadRanking();  // still open when the player leaves
  audio->clearCalls();
  tapNode(button(BACK));
  EXPECT_EQ(menu->getCurrentLayer(), LAYER_TITLE);
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"cancel.mp3"});
  EXPECT_EQ(musicPlayed(), std::vector<std::string>{"m706_title.mp3"});
  // The list is removed only after the change of layer, so time has to pass before it is gone.
  stepSeconds(0.4f);
  EXPECT_EQ(page->getRankingList(), nullptr) << "the list goes once the page is behind";
  answerOldest("0,0,1,1@late,1,1,0,0");
  EXPECT_EQ(page->getRankingList(), nullptr);
  EXPECT_EQ(shownRank(), 3) << "the numbers stay for the next visit";
}

// Here the whole scene goes while the arrival's request is still open, so the reply comes back to
// a page that no longer exists.
TEST_F(RankingPageTest, ReplyAfterTheMenuSceneIsGoneIsDropped) {
  openPage();
  eng::Scene* next = eng::Scene::create();
  eng::Director::getInstance()->replaceScene(next);
  // Frames have to run for the director to carry out the replacement and let go of the old scene.
  // The fixture's pointers into that scene are cleared next, as they would dangle.
  stepFrames(2);
  menu = nullptr;
  page = nullptr;
  answerOldest("0,0,1,1@late,1,1,0,0");  // must not reach the released page
  stepFrames(1);
  // The player stays on the next scene, and the dropped reply left no rank behind.
  EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), next);
  EXPECT_TRUE(next->getChildren().empty());
  EXPECT_EQ(GameData::getInstance()->getHighRank(Util::STAGE_0, Util::DIFFICULT_EASY), 0);
  EXPECT_EQ(waitingRequests(), 0u);
}

// One name is 200000 bytes long, the other is not valid UTF-8: 0xff and 0xfe never occur in it,
// and 0xc3 lacks its second byte. Both rows must still be listed.
TEST_F(RankingPageTest, HostileReplyNamesDoNotBreakThePage) {
  openPage();
  std::string body = "0,0,1,1";
  body += "@" + std::string(200000, 'x') + ",1,10,0,0";
  body += "@" + std::string("\xff\xfe\xc3") + ",2,9,9,-7";
  answerOldest(body);
  stepFrames(2);
  EXPECT_EQ(shownRows(), 2u);
}

// Pictures of the page to look at by eye (ranking_*.png under the build folder), read back: the
// page's buttons and the first plates of the list are drawn where they belong, and each dialog is
// drawn over the page, which lies dimmed behind it.
TEST_F(RankingPageTest, ScreenshotOfTheFilledPage) {
  GameData::getInstance()->setRankingStage({Util::STAGE_0, Util::STAGE_1});
  openPage();
  answerOldest(
      "0,0,4,123450@ゆき,1,987650,0,1@bob,2,876540,1,0@carol,3,765430,2,3@dan,4,654320,3,2"
      "@eve,5,543210,0,0");
  stepFrames(2);
  // Held as plain sprites, the type the picture checks take; the same buttons are checked again
  // behind each dialog.
  const std::vector<eng::Sprite*> pageButtons(page->getButtons().begin(), page->getButtons().end());

  const shape::Shot frame = shoot("ranking_page.png");
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 1136);
  for (eng::Sprite* shown : pageButtons) EXPECT_TRUE(shape::showsItsPicture(frame, shown));
  // The best three plates, top down in rank order, between the stage name and the score panel.
  float above = 1136;
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    eng::Sprite* plate = plateOf(index);
    ASSERT_NE(plate, nullptr);
    // Rows count from 0 and plate images from rank 1, so row 0 must use the image for rank 1.
    EXPECT_NE(plate->getTexture()->getPath().find(TableScroll::plateImage(index + 1)),
              std::string::npos);
    EXPECT_TRUE(shape::showsItsPicture(frame, plate));
    const float y = worldCentre(plate).y;
    // y grows upwards, so each plate must lie below the one before it; the first is compared with
    // the top of the 1136 high frame.
    EXPECT_LT(y, above);
    EXPECT_GT(y, worldCentre(button(BACK)).y);
    EXPECT_LT(y, worldCentre(button(DIFFICULTY)).y);
    above = y;
  }

  tapNode(button(DIFFICULTY));
  stepSeconds(0.5f);
  DifficultLayer* picker = dialog<DifficultLayer>();
  ASSERT_NE(picker, nullptr);
  std::vector<eng::Sprite*> pickerPictures = {picker->getOkButton()};
  for (SelectFlipButton* card : picker->getCards()) pickerPictures.push_back(card->getCard());
  expectOverThePage(shoot("ranking_picker.png"), pickerPictures, pageButtons);
  backKey();

  tapNode(button(RECORD));
  ASSERT_NE(dialog<LogLayer>(), nullptr);
  expectOverThePage(shoot("ranking_record.png"), {dialog<LogLayer>()->getBackButton()},
                    pageButtons);
  tapNode(dialog<LogLayer>()->getBackButton());

  // Clearing the name and running the end of the arrival again opens the name dialog without
  // leaving the page.
  GameData::getInstance()->setUserName("");
  page->showAnimationEnd();
  stepFrames(1);
  InputTextLayer* name = dialog<InputTextLayer>();
  ASSERT_NE(name, nullptr);
  expectOverThePage(shoot("ranking_name.png"), {name->getOkButton(), name->getCancelButton()},
                    pageButtons);
}

}  // namespace
