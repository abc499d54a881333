/*
 * Runs the ranking page. The carousel, the difficulty picker and the list toggle each change one
 * part of the selection and then call loadRanking, which asks NetworkData for the top or the near
 * list. Replies return through addTopContent or addNearContent, which drop those that no longer
 * fit the selection, and showList swaps in a new table. The first query waits for
 * showAnimationEnd, which opens the name dialog instead while no name is stored. Touches are
 * handed on to the buttons and the carousel by the page itself.
 */
#include "ranking/RankingLayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/MenuPageHost.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "ranking/DifficultLayer.h"
#include "ranking/InputTextLayer.h"
#include "ranking/LogLayer.h"
#include "ranking/TableScroll.h"

namespace {

constexpr int UI_Z = 2;
// Clear room kept between the list toggle and a rank number that had to shrink.
constexpr float RANK_GAP = 10;

// Indexed by the difficulty value, so the rows must follow the order of Util::DIFFICULT. Column 0
// is the normal picture, column 1 the pressed one.
const char* const DIFFICULTY_BUTTONS[Util::DIFFICULT_COUNT][2] = {
    {"common_btn_easy.png", "common_btn_easy_on.png"},
    {"common_btn_normal.png", "common_btn_normal_on.png"},
    {"common_btn_hard.png", "common_btn_hard_on.png"},
    {"common_btn_hell.png", "common_btn_hell_on.png"},
    {"common_btn_god.png", "common_btn_god_on.png"},
};

// With cells 170 high, the view of 646 has room for 3.8 rows, so the fourth is cut off.
const eng::Size LIST_VIEW(640, 646);
const eng::Size LIST_CELL(640, 170);

// A number that could not be created reads as 0, the same value it would show before the first
// reply.
int numberOf(const WidthVariableNumber* number) {
  return number != nullptr ? number->getNum() : 0;
}

}  // namespace

RankingLayer* RankingLayer::create(MenuPageHost* scene) {
  return eng::createAutoreleased<RankingLayer>(scene);
}

bool RankingLayer::init(MenuPageHost* scene) {
  if (!MenuLayer::init()) return false;
  menuScene = scene;
  listMode = TOP_LIST;
  difficulty = DIFFICULT_EASY;
  // The page asks for the stage its carousel shows first, which is the first ranked stage.
  std::vector<Util::STAGE> ranked = GameData::getInstance()->getRankingStage();
  // The same fallback as the single page addCarousel builds for an empty list; the two must agree,
  // or the page would query a stage it does not show.
  stage = ranked.empty() ? STAGE_0 : ranked.front();
  createUI();
  // List tables do not exist yet, so showList repeats this call for each one it adds.
  _setCascadeOpacityEnabled(this, true);
  AppPlatform::SendAppView("ranking");
  return true;
}

// Besides adding the node, this enters it in buttons, the list the touch handlers walk. A button
// added in another way would be drawn but get no touches from them.
TapSprite* RankingLayer::addButton(const char* normal, const char* pressed) {
  TapSprite* button = TapSprite::create(normal, pressed);
  addChild(button, UI_Z);
  buttons.pushBack(button);
  return button;
}

void RankingLayer::createUI() {
  auto* background = eng::Sprite::create("common_bg.jpg");
  background->setPosition(ViewPoint::center(0, 0));
  addChild(background, 0);

  addCarousel();

  difficultyButton = addButton(DIFFICULTY_BUTTONS[0][0], DIFFICULTY_BUTTONS[0][1]);
  difficultyButton->setPosition(ViewPoint::topRight(-100, -190));
  difficultyButton->setEndedCallback(whileTakingInput([this] { openDifficultLayer(); }));

  auto* shadowUp = eng::Sprite::create("ranking_shadow_up.png");
  shadowUp->setAnchorPoint(eng::Vec2(0.5f, 1));
  shadowUp->setPosition(ViewPoint::top(0, -245));
  addChild(shadowUp, UI_Z);

  auto* shadowDown = eng::Sprite::create("ranking_shadow_down.png");
  shadowDown->setAnchorPoint(eng::Vec2(0.5f, 0));
  shadowDown->setPosition(ViewPoint::bottom(0, 245));
  addChild(shadowDown, UI_Z);

  TapSprite* backButton = addButton("common_btn_back.png", "common_btn_back_on.png");
  const eng::Size backSize = backButton->getContentSize();
  backButton->setPosition(ViewPoint::bottomLeft(backSize.width / 2 + 25, backSize.height / 2 + 25));
  backButton->setEndedCallback(whileTakingInput([this] { leave(); }));

  TapSprite* recordButton = addButton("ranking_btn_log.png", "ranking_btn_log_on.png");
  // Uses the back button's size rather than its own, so the two mirror each other in the bottom
  // corners.
  recordButton->setPosition(
      ViewPoint::bottomRight(-(backSize.width / 2 + 25), backSize.height / 2 + 25));
  recordButton->setEndedCallback(whileTakingInput([this] { openLogLayer(); }));

  auto* rankCaption = eng::Sprite::create("ranking_lbl_rank.png");
  rankCaption->setPosition(ViewPoint::bottomRight(-160, 200));
  addChild(rankCaption, UI_Z);

  rankNumber = WidthVariableNumber::create(0, "common_number_2.png", 0, 20, eng::Vec2(0.5f, 0.5f));
  // The page goes on without the number when it cannot be built; later uses of it test for null as
  // well.
  if (rankNumber != nullptr) {
    rankNumber->setPosition(ViewPoint::bottomRight(-40, 120));
    addChild(rankNumber, UI_Z);
  }

  TapSprite* toggle = addButton("ranking_btn_red.png", "");
  const eng::Size toggleSize = toggle->getContentSize();
  toggle->setPosition(ViewPoint::bottom(0, toggleSize.height / 2 + 50));
  // Read after the toggle has its place, since the box follows the position. placeRankNumber takes
  // this edge as the left limit of the rank.
  rankRoomLeft = toggle->getBoundingBox().getMaxX();
  toggle->setEndedCallback(whileTakingInput([this] {
    BgmPlayer::getInstance().playSe("decide.mp3", false);
    // The table on screen stays until a reply for the new mode replaces it.
    listMode = listMode == TOP_LIST ? NEAR_LIST : TOP_LIST;
    loadRanking();
  }));

  auto* scoreCaption = eng::Sprite::create("ranking_score.png");
  // A child of the toggle, so this is measured in the toggle's own space and the caption moves
  // along with it.
  scoreCaption->setPosition(toggleSize.width / 2, 120);
  toggle->addChild(scoreCaption, UI_Z);

  scoreNumber = WidthVariableNumber::create(0, "common_number_1.png", 5, 5, eng::Vec2(0.5f, 0.5f));
  if (scoreNumber != nullptr) {
    scoreNumber->setPosition(toggleSize.width / 2, 60);
    toggle->addChild(scoreNumber, UI_Z);
  }

  TapSprite* leftArrow = addButton("common_kar_left.png", "");
  leftArrow->setPosition(ViewPoint::topLeft(50, -120));
  leftArrow->setEndedCallback(whileTakingInput([this] {
    if (carousel != nullptr) carousel->swipeLeft();
  }));

  TapSprite* rightArrow = addButton("common_kar_right.png", "");
  rightArrow->setPosition(ViewPoint::topRight(-50, -120));
  rightArrow->setEndedCallback(whileTakingInput([this] {
    if (carousel != nullptr) carousel->swipeRight();
  }));
}

// Builds one page per ranked stage, with the picture named after the stage's number: stage 3 gives
// "select_stage_03.png". Each callback holds its own copy of the stage, because the loop variable
// is gone by the time the callback runs.
void RankingLayer::addCarousel() {
  std::vector<SwipeContent> pages;
  for (Util::STAGE s : GameData::getInstance()->getRankingStage()) {
    SwipeContent page;
    page.image = "select_stage_0" + std::to_string(static_cast<int>(s)) + ".png";
    page.callback = [this, s] { selectStage(s); };
    pages.push_back(page);
  }
  // Without ranked stages the carousel still gets one page, for STAGE_0.
  if (pages.empty()) {
    SwipeContent page;
    page.image = "select_stage_00.png";
    page.callback = [this] { selectStage(STAGE_0); };
    pages.push_back(page);
  }
  carousel = SwipeWindow::create(pages, 0, false, false);
  // The rest of the page works without a carousel, which is why the arrows and the touch handlers
  // test for null.
  if (carousel == nullptr) {
    eng::logf("RankingLayer", "stage carousel cannot be built");
    return;
  }
  carousel->setPosition(ViewPoint::top(0, carousel->getContentSize().height / 2 - 245));
  addChild(carousel, UI_Z);
}

// The rank is centred on its place while it fits inside the frame; a longer one moves left so
// that its last digit stays on the screen, and shrinks when it would otherwise reach the list
// toggle.
void RankingLayer::placeRankNumber() {
  // With the screen edge at 640 and the toggle ending at 440, room is 190. A rank 60 wide stays at
  // 600; one 100 wide moves to 590; one 380 wide is halved and centred at 545, so it spans 450 to
  // 640. The caller must have checked that rankNumber exists.
  const eng::Vec2 home = ViewPoint::bottomRight(-40, 120);
  const float right = ViewPoint::bottomRight(0, 0).x;
  const float room = right - rankRoomLeft - RANK_GAP;
  const float width = rankNumber->getRowWidth();
  const float scale = width > room ? room / width : 1.0f;
  // Set even when it is 1, so that a short rank after a very long one returns to full size.
  rankNumber->setScale(scale);
  rankNumber->setPosition(std::min(home.x, right - width * scale / 2), home.y);
}

// Keeps the list mode, so turning the carousel in near mode asks for the near list of the new
// stage.
void RankingLayer::selectStage(int newStage) {
  stage = newStage;
  loadRanking();
}

// Always goes back to the top list. Besides the picker, the name dialog's OK and the end of the
// show animation come through here, both with the current difficulty.
void RankingLayer::updateUI(Util::DIFFICULT newDifficulty) {
  listMode = TOP_LIST;
  // Only the picker calls this, but a stray value must not read past the picture table.
  difficulty = isDifficult(newDifficulty) ? newDifficulty : DIFFICULT_EASY;
  if (difficultyButton != nullptr) {
    difficultyButton->setTexture(DIFFICULTY_BUTTONS[difficulty][0],
                                 DIFFICULTY_BUTTONS[difficulty][1]);
  }
  loadRanking();
}

void RankingLayer::loadRanking() {
  NetworkData::NtRanking query{GameData::getInstance()->getUUID(), stage, difficulty};
  // The client keeps the callback until a later query replaces it; the page may be gone by
  // then (a stage replaces the menu scene), so the callback holds it weakly.
  eng::WeakRef<RankingLayer> page(this);
  // Each mode has its own query and its own callback slot in the client, so switching modes does
  // not stop a reply of the other list from arriving.
  if (listMode == TOP_LIST) {
    NetworkData::getInstance()->getTopRanking(query, [page](NetworkData::NtTopRanking reply) {
      if (RankingLayer* layer = page.get()) layer->addTopContent(std::move(reply));
    });
  } else {
    NetworkData::getInstance()->getNearRanking(query, [page](NetworkData::NtNearRanking reply) {
      if (RankingLayer* layer = page.get()) layer->addNearContent(std::move(reply));
    });
  }
}

// Tells late replies by the pair the server echoes. After a quick change from stage 1 to stage 2,
// the reply for stage 1 reaches the newer callback too; 1 differs from 2, so it is dropped. The
// messages say that the stage or the difficulty does not match and the data is not the selected
// one.
bool RankingLayer::isShownPair(int replyStage, int replyDifficulty) const {
  if (replyStage != stage) {
    eng::logf("RankingLayer", "stageの不一致 選択中のデータではない");
    return false;
  }
  if (replyDifficulty != difficulty) {
    eng::logf("RankingLayer", "難易度の不一致 選択中のデータではない");
    return false;
  }
  return true;
}

void RankingLayer::addTopContent(NetworkData::NtTopRanking reply) {
  eng::logf("RankingLayer", "addTopContent");
  // The checks come before any change, so a stale reply touches neither the numbers on screen nor
  // the stored best rank.
  if (!isShownPair(reply.stage, reply.dif)) return;
  // A late reply of the list the toggle has just left would put the wrong list on screen.
  if (listMode != TOP_LIST) {
    eng::logf("RankingLayer", "top list reply while the near list is shown");
    return;
  }
  if (rankNumber != nullptr) {
    // The number is set first because placeRankNumber measures the row as it stands.
    rankNumber->setNum(reply.rank);
    placeRankNumber();
  }
  if (scoreNumber != nullptr) scoreNumber->setNum(reply.score);

  GameData* data = GameData::getInstance();
  const auto shownStage = static_cast<Util::STAGE>(stage);
  const auto shownDifficulty = static_cast<Util::DIFFICULT>(difficulty);
  const int best = data->getHighRank(shownStage, shownDifficulty);
  // A smaller rank is better, and a value below 1 means none. With 12 stored, a reply of 8 is
  // saved and one of 15 is not; with 0 stored, 30 is saved; a reply of 0 is never saved.
  if (reply.rank >= 1 && (best < 1 || reply.rank < best)) {
    data->setHighRank(shownStage, shownDifficulty, reply.rank);
  }
  showList(reply.users);
}

// This reply carries no rank or score of the player, so only the table changes and the numbers
// keep the values of the last accepted top reply.
void RankingLayer::addNearContent(NetworkData::NtNearRanking reply) {
  eng::logf("RankingLayer", "addNearContent");
  if (!isShownPair(reply.stage, reply.dif)) return;
  if (listMode != NEAR_LIST) {
    eng::logf("RankingLayer", "near list reply while the top list is shown");
    return;
  }
  showList(reply.users);
}

void RankingLayer::showList(const std::vector<NetworkData::NtRankingUser>& rows) {
  if (rankingList != nullptr) {
    rankingList->removeFromParent();
    // Cleared at once, so that if the new table cannot be created the pointer does not keep naming
    // the removed one.
    rankingList = nullptr;
  }
  TableScroll* list = TableScroll::create(LIST_VIEW, LIST_CELL, rows);
  if (list == nullptr) return;
  list->setPosition(ViewPoint::bottomLeft(0, 245));
  _setCascadeOpacityEnabled(list, true);
  addChild(list, LIST_Z);
  rankingList = list;
}

void RankingLayer::openDifficultLayer() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  // One picker at a time; a second tap only plays the sound.
  if (difficultLayer != nullptr) return;
  DifficultLayer* picker =
      DifficultLayer::create([this](Util::DIFFICULT chosen) { updateUI(chosen); }, difficulty);
  if (picker == nullptr) return;
  // Without this the pointer would outlive the picker: the button would refuse to open another,
  // and back would call into the closed one.
  picker->setClosedCallback([this] { difficultLayer = nullptr; });
  picker->setPosition(0, 0);
  addChild(picker, DIALOG_Z);
  difficultLayer = picker;
}

void RankingLayer::openLogLayer() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  // Passes the numbers as shown now, so both are 0 until a top reply has been accepted. No pointer
  // is kept, as the window closes itself.
  LogLayer* window = LogLayer::create(numberOf(scoreNumber), numberOf(rankNumber));
  if (window != nullptr) addChild(window, DIALOG_Z);
}

// The dialog stores and posts the name before it runs the OK callback, so the ranking query is
// sent after the rename request. Cancel returns to the title, leaving the name empty, and the
// dialog will open again on the next visit.
void RankingLayer::openNameDialog() {
  InputTextLayer* dialog = InputTextLayer::create();
  if (dialog == nullptr) return;
  dialog->setOkCallback([this] { updateUI(static_cast<Util::DIFFICULT>(difficulty)); });
  dialog->setCancellCallback([this] {
    menuScene->setLayerAnimation(LAYER_TITLE);
    BgmPlayer::getInstance().playBgm("m706_title.mp3", true);
  });
  addChild(dialog, DIALOG_Z);
}

void RankingLayer::leave() {
  BgmPlayer::getInstance().playSe("cancel.mp3", false);
  // With both slots empty, replies still under way are dropped by the client before they are
  // parsed.
  NetworkData::getInstance()->deleteTopRankingCallback();
  NetworkData::getInstance()->deleteNearCallback();
  menuScene->setLayerAnimation(LAYER_TITLE);
  BgmPlayer::getInstance().playBgm("m706_title.mp3", true);
}

bool RankingLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  bool taken = false;
  // The call stands left of the || so that it runs for each button, even after one has taken the
  // touch.
  for (TapSprite* button : buttons) taken = button->touchBegan(touch, event) || taken;
  // A touch that starts on a button, such as an arrow, must not start a drag of the carousel as
  // well.
  if (!taken && carousel != nullptr) carousel->onTouchBegan(touch, event);
  return true;
}

// Moves go to the carousel even when a button took the start of the touch and the carousel was not
// told of it.
void RankingLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
  if (carousel != nullptr) carousel->onTouchMoved(touch, event);
}

void RankingLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
  if (carousel != nullptr) carousel->onTouchEnded(touch, event);
}

void RankingLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  // A touch the system takes away must not leave a button pressed or the carousel half-dragged.
  for (TapSprite* button : buttons) button->touchCancelled(touch, event);
  if (carousel != nullptr) carousel->onTouchCancelled(touch, event);
}

// An open picker gets the key first. Otherwise the key is only logged, and the page is left
// through its own back button.
void RankingLayer::back() {
  if (difficultLayer != nullptr) {
    difficultLayer->back();
    return;
  }
  eng::logf("RankingLayer", "RankingLayer back key");
}

// Starts the page's first query, with the stage and difficulty the page already holds.
void RankingLayer::showAnimationEnd() {
  if (GameData::getInstance()->getUserName().empty()) {
    openNameDialog();
    return;
  }
  updateUI(static_cast<Util::DIFFICULT>(difficulty));
}

// Drops only the table; stage and difficulty stay, and the next showAnimationEnd loads the list
// anew.
void RankingLayer::hideAnimationEnd() {
  if (rankingList != nullptr) {
    rankingList->removeFromParent();
    rankingList = nullptr;
  }
}
