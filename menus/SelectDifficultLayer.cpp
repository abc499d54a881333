/*
 * Shows the difficulty cards of the current stage with its high score and stores a choice through
 * the touched card's callback. createUI adds three cards, then the stage's unlock state picks a
 * layout, which may add one or two more before placing them. Touches go to checkOnTouch, which
 * settles on a single card, and to the OK button. ok runs the page's callback and closes the
 * dialog, while back closes it without the callback. addCard fills cards and cardDifficults
 * together, and getCard relies on their matching indexes.
 */
#include "menus/SelectDifficultLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/DialogFrame.h"
#include "menus/NodeMeasure.h"

namespace {

struct CardPictures {
  const char* front;
  const char* back;
};

// addCard indexes this table by the difficulty's value, so the rows must stay in the order of the
// enum, and every difficulty passed to addCard needs one.
const CardPictures kCards[] = {
    {"select_btn_easy.png", "select_btn_easy_on.png"},
    {"select_btn_normal.png", "select_btn_normal_on.png"},
    {"select_btn_hard.png", "select_btn_hard_on.png"},
    {"select_btn_hell.png", "select_btn_hell_on.png"},
    {"select_btn_god.png", "select_btn_god_on.png"},
};

}  // namespace

SelectDifficultLayer* SelectDifficultLayer::create(Callback callback) {
  return eng::createAutoreleased<SelectDifficultLayer>(std::move(callback));
}

bool SelectDifficultLayer::init(Callback onClose) {
  if (!ModalLayer::init()) return false;
  createUI();
  DialogFrame::routeTouches(listener, this);
  callback = std::move(onClose);
  return true;
}

void SelectDifficultLayer::createUI() {
  GameData* data = GameData::getInstance();
  addChild(DialogFrame::createShade());

  okButton = DialogFrame::createOkButton([this] { ok(); });
  if (okButton != nullptr) addChild(okButton);

  scoreCaption = eng::Sprite::create("select_lbl_score.png");
  if (scoreCaption != nullptr) addChild(scoreCaption);
  highScore = WidthVariableNumber::create(data->getHighScore(), "common_number_3.png", 0, 10,
                                          eng::Vec2(0.5f, 0.5f));
  if (highScore != nullptr) {
    addChild(highScore);
  } else {
    eng::logf("menu", "number strip common_number_3.png missing");
  }

  // The order of adding is also the drawing order, and checkOnTouch walks it backwards; cards that
  // are to lie on top have to be added later, as the layouts do with hell and god.
  addCard(Util::DIFFICULT_EASY);
  addCard(Util::DIFFICULT_NORMAL);
  addCard(Util::DIFFICULT_HARD);
  switch (data->getStageDifficultUnlock(data->getStage())) {
    case Util::DIFFICULT_UNLOCK_HARD:
      addHardLayout();
      break;
    case Util::DIFFICULT_UNLOCK_HELL:
      addHellLayout();
      break;
    case Util::DIFFICULT_UNLOCK_GOD:
      addGodLayout();
      break;
    default:
      break;
  }

  // A stored difficulty above what the stage offers has no card: none is marked.
  if (SelectFlipButton* chosen = getCard(data->getDifficult())) chosen->flipBack();
}

SelectFlipButton* SelectDifficultLayer::addCard(Util::DIFFICULT difficult) {
  const CardPictures& pictures = kCards[difficult];
  SelectFlipButton* card = SelectFlipButton::create(pictures.front, pictures.back);
  if (card == nullptr) {
    eng::logf("menu", "difficulty card %s missing", pictures.front);
    return nullptr;
  }
  card->setCallback([this, difficult] {
    GameData* data = GameData::getInstance();
    data->setDifficult(difficult);
    // The number was created before the cards but is null when its strip is missing; the choice is
    // stored either way.
    if (highScore != nullptr) highScore->setNum(data->getHighScore(data->getStage(), difficult));
  });
  addChild(card);
  // Both lists grow only here and only for a card that was built, so an index always names the
  // same card in both.
  cards.pushBack(card);
  cardDifficults.push_back(difficult);
  return card;
}

SelectFlipButton* SelectDifficultLayer::getCard(Util::DIFFICULT difficult) const {
  for (size_t i = 0; i < cardDifficults.size(); ++i) {
    if (cardDifficults[i] == difficult) return cards.at(i);
  }
  // The layouts may pass this null on: sizeOf measures it as zero and place skips it.
  return nullptr;
}

void SelectDifficultLayer::place(eng::Node* node, float x, float y) {
  if (node != nullptr) node->setPosition(ViewPoint::center(x, y));
}

// The caption and the number side by side above the cards, split by the normal card's middle.
void SelectDifficultLayer::placeCaption(float y) {
  const eng::Size n = sizeOf(getCard(Util::DIFFICULT_NORMAL));
  // With a normal card 200 wide the caption is centred at -100 and the number at 100.
  place(scoreCaption, -n.width / 2, y);
  place(highScore, n.width / 2, y);
}

// One row with the normal card in the middle: for cards 180 wide, easy sits at -180 - 20 = -200
// and hard at 200, which leaves GAP between neighbours.
void SelectDifficultLayer::addHardLayout() {
  const eng::Size w = sizeOf(getCard(Util::DIFFICULT_EASY));
  place(getCard(Util::DIFFICULT_EASY), -w.width - GAP, 0);
  place(getCard(Util::DIFFICULT_NORMAL), 0, 0);
  place(getCard(Util::DIFFICULT_HARD), sizeOf(getCard(Util::DIFFICULT_HARD)).width + GAP, 0);
  placeCaption(sizeOf(getCard(Util::DIFFICULT_NORMAL)).height);
}

// Normal and hell share the middle column, each shifted by half its own height so that they meet
// at the centre line. For cards 200 high, normal sits at 100, hell at -100 and the caption at 300,
// the same distance above the normal card as in the hard layout.
void SelectDifficultLayer::addHellLayout() {
  SelectFlipButton* hell = addCard(Util::DIFFICULT_HELL);
  place(getCard(Util::DIFFICULT_EASY), -sizeOf(getCard(Util::DIFFICULT_EASY)).width - GAP, 0);
  place(getCard(Util::DIFFICULT_NORMAL), 0, sizeOf(getCard(Util::DIFFICULT_NORMAL)).height / 2);
  place(getCard(Util::DIFFICULT_HARD), sizeOf(getCard(Util::DIFFICULT_HARD)).width + GAP, 0);
  place(hell, 0, -sizeOf(hell).height / 2);
  placeCaption(3 * sizeOf(getCard(Util::DIFFICULT_NORMAL)).height / 2);
}

void SelectDifficultLayer::addGodLayout() {
  SelectFlipButton* hell = addCard(Util::DIFFICULT_HELL);
  SelectFlipButton* god = addCard(Util::DIFFICULT_GOD);
  place(getCard(Util::DIFFICULT_EASY), -sizeOf(getCard(Util::DIFFICULT_EASY)).width - GAP, 0);
  place(getCard(Util::DIFFICULT_NORMAL), 0, sizeOf(getCard(Util::DIFFICULT_NORMAL)).height / 2);
  place(getCard(Util::DIFFICULT_HARD), sizeOf(getCard(Util::DIFFICULT_HARD)).width + GAP, 0);
  // Hell and god overlap the lower inner corners of easy and hard and are drawn over them.
  place(hell, -sizeOf(hell).width / 2 - GAP, -2 * sizeOf(hell).height / 3);
  // Hell and god mirror each other about the middle. For cards 180 by 210 they are centred at x
  // -110 and 110 and y -140, with twice GAP between them.
  place(god, sizeOf(god).width / 2 + GAP, -2 * sizeOf(god).height / 3);
  placeCaption(3 * sizeOf(getCard(Util::DIFFICULT_NORMAL)).height / 2);
}

// Later cards are drawn over earlier ones (hell and god over the corners of easy and hard), so
// they are asked first: a touch goes to the card the player sees there.
void SelectDifficultLayer::checkOnTouch(eng::Touch* touch, eng::Event* event) {
  SelectFlipButton* winner = nullptr;
  // The test happens before the decrement, so the loop visits the last index down to 0, and an
  // empty list ends it without the unsigned index wrapping.
  for (size_t i = cards.size(); i-- > 0;) {
    if (cards.at(i)->onTouch(touch, event)) {
      winner = cards.at(i);
      break;
    }
  }
  // A touch beside the cards leaves the marked one as it is.
  if (winner == nullptr) return;
  // The winner is turned to its front here too, so its own flip to the back has to come after this
  // loop.
  for (SelectFlipButton* card : cards) card->flipFrontAnimation();
  winner->flipBackAnimation();
}

bool SelectDifficultLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  checkOnTouch(touch, event);
  if (okButton != nullptr) okButton->touchBegan(touch, event);
  return true;
}

void SelectDifficultLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  // Cards are asked on moves as well, so a finger can slide from one card to another and change
  // the choice without lifting.
  checkOnTouch(touch, event);
  if (okButton != nullptr) okButton->touchMoved(touch, event);
}

void SelectDifficultLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  if (okButton != nullptr) okButton->touchEnded(touch, event);
}

// A card is chosen the moment it is touched; a cancel only ends the press of OK.
void SelectDifficultLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  if (okButton != nullptr) okButton->touchCancelled(touch, event);
}

void SelectDifficultLayer::ok() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  // ok is called from the button, a child of this dialog, and runs a callback the dialog itself
  // stores; the reference keeps both alive until the function returns.
  eng::RefPtr<SelectDifficultLayer> keep(this);
  // The page's refresh runs while the dialog is still open, so it can forget it.
  if (callback) callback();
  removeFromParent();
}

// The page's callback does not run here: SelectLayer::back, which calls this, refreshes the page
// itself afterwards.
void SelectDifficultLayer::back() {
  eng::RefPtr<SelectDifficultLayer> keep(this);
  removeFromParent();
  eng::logf("menu", "SelectDifficultLayer back");
}
