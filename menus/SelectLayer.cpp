/*
 * Builds the selection page: the stage strip, the difficulty button, the windows of the main and
 * supporting characters and the start card. The choices live in GameData and the update methods
 * read them back, so a picker only has to store a choice and run its callback. openPickerLayer
 * attaches a picker and openPicker remembers it until an update method or back clears it. Touches
 * are offered to the tap buttons first, then to the strip and the start card. start replaces the
 * scene with the story or the stage, after which the page takes no more input.
 */
#include "menus/SelectLayer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SwipeContent.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterPictures.h"
#include "menus/MenuScene.h"
#include "menus/NodeMeasure.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"

namespace {

const char* kTag = "menu";
const char* kOpeningStory = "s7900.txt";
const eng::Vec2 kMiddleLeft(0, 0.5f);
// Anchoring a number at its right edge keeps that edge in place, so a longer value grows to the
// left.
const eng::Vec2 kMiddleRight(1, 0.5f);

struct ButtonPictures {
  const char* normal;
  const char* pressed;
};

// The table is indexed by the difficulty's value, so its rows follow the enum. Any value outside 0
// to 4 gives null, and the caller then keeps the picture it shows.
const ButtonPictures* difficultyButtonOf(int difficult) {
  static const ButtonPictures table[] = {
      {"common_btn_easy.png", "common_btn_easy_on.png"},
      {"common_btn_normal.png", "common_btn_normal_on.png"},
      {"common_btn_hard.png", "common_btn_hard_on.png"},
      {"common_btn_hell.png", "common_btn_hell_on.png"},
      {"common_btn_god.png", "common_btn_god_on.png"},
  };
  if (difficult < 0 || difficult >= static_cast<int>(std::size(table))) return nullptr;
  return &table[difficult];
}

// A missing picture yields null and adds nothing. Callers that keep the pointer have to check it
// before each later use.
eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 position,
                       eng::Vec2 anchor, int z) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  return sprite;
}

// A missing strip is logged here and returns null, which setNumber accepts, so later updates
// simply skip that number.
WidthVariableNumber* addNumber(eng::Node* parent, int value, const char* strip, float kern,
                               eng::Vec2 anchor, eng::Vec2 position, int z) {
  WidthVariableNumber* number = WidthVariableNumber::create(value, strip, 0, kern, anchor);
  if (number == nullptr) {
    eng::logf(kTag, "number strip %s missing", strip);
    return nullptr;
  }
  number->setPosition(position);
  parent->addChild(number, z);
  return number;
}

// Where the frame's bottom-left corner lies on the screen; nodes placed through an anchor carry
// it in their positions.
eng::Vec2 frameOffset() {
  return ViewPoint::bottomLeft(0, 0);
}

void setNumber(WidthVariableNumber* number, int value) {
  if (number != nullptr) number->setNum(value);
}

}  // namespace

SelectLayer* SelectLayer::create(MenuScene* scene) {
  return eng::createAutoreleased<SelectLayer>(scene);
}

bool SelectLayer::init(MenuScene* owner) {
  if (!MenuLayer::init()) return false;
  createUI();
  // The update methods write into the nodes createUI has just made, so they have to come after it.
  updateMainWindow();
  updateSupportWindow();
  // Setting the owner this late is enough: the back button's action reads scene only when it is
  // pressed.
  scene = owner;
  // A page switch changes the opacity of the page node alone; cascading carries the fade to the
  // nodes on it.
  _setCascadeOpacityEnabled(this, true);
  AppPlatform::SendAppView("select");
  return true;
}

TapSprite* SelectLayer::addButton(TapSprite* button, int z, std::function<void()> action) {
  if (button == nullptr) return nullptr;
  button->setEndedCallback(whileTakingInput(std::move(action)));
  addChild(button, z);
  // The touch handlers walk this list, so a tap sprite that is only added as a child would be
  // drawn but get no touches from the page.
  buttons.pushBack(button);
  return button;
}

void SelectLayer::createUI() {
  GameData* data = GameData::getInstance();
  addSprite(this, "common_bg.jpg", ViewPoint::center(0, 0), eng::Vec2(0.5f, 0.5f), 0);

  startButton = FlipButton::create("select_btn_start.png", "select_btn_start_on.png");
  if (startButton != nullptr) {
    // This callback is not wrapped by whileTakingInput as those of the tap buttons are; start
    // makes that check itself.
    startButton->setCallback([this] { start(); });
    // Half the height less 50 leaves the card's lower 50 units below the frame: a card 300 high is
    // centred at 100 and reaches down to -50.
    startButton->setPosition(ViewPoint::bottom(0, startButton->getContentSize().height / 2 - 50));
    addChild(startButton, 1);
  } else {
    eng::logf(kTag, "start card missing");
  }
  const eng::Size s = sizeOf(startButton);
  if (eng::Sprite* filler = eng::Sprite::create("select_btn_none.png")) {
    const float w = filler->getContentSize().width;
    // The fillers tuck slightly under the start card's sides. With a card 400 wide and a filler
    // 100 wide this one is centred at 200 + 50 - 10 = 240, an overlap of 10; the left one lands at
    // -241, an overlap of 9.
    filler->setPosition(ViewPoint::bottom(s.width / 2 + w / 2 - 10, s.height / 2 + 50));
    addChild(filler, 1);
  }
  if (eng::Sprite* filler = eng::Sprite::create("select_btn_none.png")) {
    const float w = filler->getContentSize().width;
    filler->setPosition(ViewPoint::bottom(-s.width / 2 - w / 2 + 9, s.height / 2 + 50));
    addChild(filler, 1);
  }

  if (TapSprite* backButton =
          addButton(TapSprite::create("common_btn_back.png", "common_btn_back_on.png"), 1, [this] {
            BgmPlayer::getInstance().playSe("cancel.mp3", false);
            scene->setLayerAnimation(LAYER_TITLE);
          })) {
    const eng::Size b = backButton->getContentSize();
    // Leaves a margin of 25 to both edges: a button 100 wide is centred at 75.
    backButton->setPosition(ViewPoint::bottomLeft(b.width / 2 + 25, b.height / 2 + 25));
  }

  // One strip page per playable stage the server offers; stage 0 alone when it offered none.
  std::vector<SwipeContent> pages;
  std::vector<Util::STAGE> stages = data->getSelectStage();
  if (stages.empty()) stages.push_back(STAGE_0);
  for (Util::STAGE stage : stages) {
    char file[32];
    // Stage 3 gives select_stage_03.png. Even the longest int makes a name of 29 characters, which
    // fits the buffer with its terminator.
    std::snprintf(file, sizeof file, "select_stage_0%d.png", static_cast<int>(stage));
    // The stage is captured by value, so each page reports its own stage after the loop has ended.
    pages.push_back(SwipeContent{file, [this, stage] { updateMap(stage); }});
  }
  int startIndex = PlayData::getInstance()->getSelectedStageNum();
  // The stored number is a position in the strip, not a stage value, and the list may be shorter
  // now than when it was stored: with three pages a stored 4 falls back to 0.
  if (startIndex < 0 || startIndex >= static_cast<int>(pages.size())) {
    eng::logf(kTag, "strip index %d outside %zu pages; first page", startIndex, pages.size());
    startIndex = 0;
  }
  strip = SwipeWindow::create(pages, startIndex, false, false);
  if (strip != nullptr) {
    strip->setPosition(ViewPoint::top(0, -strip->getContentSize().height / 2 - 30));
    addChild(strip, 0);
  } else {
    eng::logf(kTag, "stage strip could not be built");
  }

  addSprite(this, "select_lbl_score.png", ViewPoint::topRight(-280, -90), eng::Vec2(0.5f, 0.5f), 2);
  highScore = addNumber(this, data->getHighScore(), "common_number_3.png", 10, kMiddleRight,
                        ViewPoint::topRight(-25, -90), 2);

  // The easy picture is only what the button starts with; updateDifficultButton puts up the stored
  // difficulty when the page is shown.
  difficultButton =
      addButton(TapSprite::create("common_btn_easy.png", "common_btn_easy_on.png"), 2, [this] {
        openPickerLayer(SelectDifficultLayer::create([this] { updateDifficultButton(); }));
      });
  if (difficultButton != nullptr) difficultButton->setPosition(ViewPoint::topRight(-100, -310));

  // The captions and windows hang below the strip through the bottom anchors, which add the
  // frame's offset again: work from the strip's place within the frame.
  const eng::Vec2 t = positionOf(strip) - frameOffset();
  const eng::Size th = sizeOf(strip);
  mainLabel = eng::Sprite::create("select_lbl_main.png");
  if (mainLabel != nullptr) {
    const eng::Size m = mainLabel->getContentSize();
    // Places the caption 30 below the strip. With the strip centred at 900 and 300 high and a
    // caption 40 high, y is 900 - 150 - 20 - 30 = 700, so its top edge at 720 lies 30 below the
    // strip's lower edge at 750.
    mainLabel->setPosition(
        ViewPoint::bottomLeft(m.width / 2 + 10, t.y - th.height / 2 - m.height / 2 - 30));
    addChild(mainLabel, 2);
  }
  // The window is placed from mainLabel's position, so the label has to be positioned before this
  // call.
  addMainWindow();

  supportLabel = eng::Sprite::create("select_lbl_support.png");
  if (supportLabel != nullptr) {
    const eng::Size u = supportLabel->getContentSize();
    // The same height rule as the main caption, but x counts from the middle of the frame, so this
    // column starts 10 to the right of it.
    supportLabel->setPosition(
        ViewPoint::bottom(u.width / 2 + 10, t.y - th.height / 2 - u.height / 2 - 30));
    addChild(supportLabel, 2);
  }
  addSupportWindow();

  if (TapSprite* left = addButton(TapSprite::create("common_kar_left.png"), 2, [this] {
        if (strip != nullptr) strip->swipeLeft();
      })) {
    left->setPosition(ViewPoint::topLeft(50, -200));
  }
  if (TapSprite* right = addButton(TapSprite::create("common_kar_right.png"), 2, [this] {
        if (strip != nullptr) strip->swipeRight();
      })) {
    right->setPosition(ViewPoint::topRight(-50, -200));
  }
}

void SelectLayer::addMainWindow() {
  GameData* data = GameData::getInstance();
  mainWindow = addButton(TapSprite::create("select_small_700.png"), 2, [this] {
    openPickerLayer(SelectMainCharacterLayer::create([this] { updateMainWindow(); }));
  });
  // Without the window its numbers and labels stay null too; the update methods check each of
  // them.
  if (mainWindow == nullptr) return;
  const eng::Vec2 m = positionOf(mainLabel) - frameOffset();
  const eng::Size mh = sizeOf(mainLabel);
  const eng::Size w = mainWindow->getContentSize();
  // Continues the column 5 below the caption: a caption centred at 700 and 40 high above a window
  // 300 high gives 700 - 20 - 150 - 5 = 525.
  mainWindow->setPosition(
      ViewPoint::bottomLeft(w.width / 2 + 10, m.y - mh.height / 2 - w.height / 2 - 5));

  // From here on the parts are children of the window, so their positions count from its
  // lower-left corner and follow it wherever it is placed.
  addSprite(mainWindow, "select_lbl_lv.png", eng::Vec2(160, 280), eng::Vec2(0.5f, 0.5f), 0);
  levelNumber = addNumber(mainWindow, data->getLevel(), "common_number_2.png", 20, kMiddleRight,
                          eng::Vec2(260, 280), 0);
  addSprite(mainWindow, "select_lbl_hp.png", eng::Vec2(15, 240), kMiddleLeft, 0);
  hpNumber = addNumber(mainWindow, data->getHP(), "common_number_2.png", 20, kMiddleRight,
                       eng::Vec2(150, 240), 0);
  // Heights of the three attack labels from top to bottom. The first has to agree with
  // showCharacter, which moves that label between 96 and 85.
  const float rows[] = {96, 72, 35};
  // These pictures are only a start: showCharacter replaces them for a character that has pictures
  // of its own.
  const char* labels[] = {"lbl7001.png", "lbl7002.png", "lbl7006.png"};
  for (int i = 0; i < 3; ++i) {
    mainRows.labels[i] = addSprite(mainWindow, labels[i], eng::Vec2(106, rows[i]), kMiddleLeft, 0);
  }
}

void SelectLayer::addSupportWindow() {
  GameData* data = GameData::getInstance();
  supportWindow = addButton(TapSprite::create("select_small_701.png"), 2, [this] {
    openPickerLayer(SelectSupportCharacterLayer::create([this] { updateSupportWindow(); }));
  });
  if (supportWindow == nullptr) return;
  const eng::Vec2 u = positionOf(supportLabel) - frameOffset();
  const eng::Size uh = sizeOf(supportLabel);
  const eng::Size w = supportWindow->getContentSize();
  // Stacked like the main window, 5 below its caption, with x counted from the middle of the
  // frame.
  supportWindow->setPosition(
      ViewPoint::bottom(w.width / 2 + 10, u.y - uh.height / 2 - w.height / 2 - 5));

  addSprite(supportWindow, "select_lbl_friendship.png", eng::Vec2(15, 240), kMiddleLeft, 0);
  friendshipNumber = addNumber(supportWindow, data->getSupPercent(), "common_number_2.png", 20,
                               kMiddleRight, eng::Vec2(150, 240), 0);
  const float rows[] = {96, 72, 35};
  const char* labels[] = {"lbl7011.png", "lbl7013.png", "lbl7018.png"};
  for (int i = 0; i < 3; ++i) {
    supportRows.labels[i] =
        addSprite(supportWindow, labels[i], eng::Vec2(106, rows[i]), kMiddleLeft, 0);
  }
}

eng::Sprite* SelectLayer::getAttackLabel(bool support, int row) const {
  // The arrays hold three labels, so the rows run from 0 to 2; a valid row still gives null when
  // its picture was missing.
  if (row < 0 || row > 2) return nullptr;
  return support ? supportRows.labels[row] : mainRows.labels[row];
}

void SelectLayer::showCharacter(TapSprite* window, Window& rows, Util::PLAYER character) {
  // With the second slot empty the first label moves down into the gap.
  const std::vector<Util::BULLET_TYPE> bullets = GameData::getInstance()->getBullets(character);
  // A list with fewer than two entries counts as an empty second slot, and testing the size first
  // keeps the index valid. The label then goes to 85, about midway between the rows at 96 and 72.
  const bool secondEmpty = bullets.size() < 2 || bullets[1] == BULLET_TYPE_NONE;
  if (rows.labels[0] != nullptr) rows.labels[0]->setPosition(106, secondEmpty ? 85 : 96);
  if (rows.labels[1] != nullptr) rows.labels[1]->setVisible(!secondEmpty);

  const CharacterPictures* pictures = CharacterPictures::of(character);
  // A character without pictures leaves the window and labels with the ones they had; the label
  // positions above have already been set from its bullets.
  if (pictures == nullptr) return;
  if (window != nullptr) window->setTexture(std::string(pictures->window));
  for (int i = 0; i < 3; ++i) {
    if (rows.labels[i] != nullptr) rows.labels[i]->setTexture(pictures->labels[i]);
  }
}

void SelectLayer::updateMainWindow() {
  // As a picker's callback this runs while that picker is about to remove itself; forgetting it
  // here keeps back from calling it again.
  openPicker.reset();
  GameData* data = GameData::getInstance();
  const Util::PLAYER player = data->getPlayer();
  showCharacter(mainWindow, mainRows, player);
  setNumber(levelNumber, data->getLevel(player));
  setNumber(hpNumber, data->getHP());
  // Refreshes the other window as well, so that both show the pair as it is stored now.
  updateSupportWindow();
}

void SelectLayer::updateSupportWindow() {
  openPicker.reset();
  GameData* data = GameData::getInstance();
  showCharacter(supportWindow, supportRows, data->getSupport());
  setNumber(friendshipNumber, data->getSupPercent());
}

void SelectLayer::updateDifficultButton() {
  openPicker.reset();
  GameData* data = GameData::getInstance();
  const ButtonPictures* pictures = difficultyButtonOf(data->getDifficult());
  // With a difficulty outside the table the button keeps its picture, while the high score below
  // is still refreshed.
  if (pictures != nullptr && difficultButton != nullptr) {
    difficultButton->setTexture(pictures->normal, pictures->pressed);
  }
  setNumber(highScore, data->getHighScore());
}

void SelectLayer::updateMap(Util::STAGE stage) {
  GameData* data = GameData::getInstance();
  // Stored before the refresh at the end, which asks GameData for the difficulty and high score
  // without naming a stage.
  data->setStage(stage);
  setNumber(highScore, data->getHighScore(stage, data->getDifficult()));
  updateDifficultButton();
}

// A picker swallows every touch: over a page that is not in front (or over another picker) it
// would hold the menus with nothing to close it.
void SelectLayer::openPickerLayer(ModalLayer* picker) {
  // The picker has already been built when it arrives here; a refused one is never attached. This
  // covers two fingers released on two windows together: the first opens its picker and the second
  // is turned away.
  if (!isTakingInput()) return;
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  if (picker == nullptr) {
    eng::logf(kTag, "picker could not be built");
    return;
  }
  picker->setPosition(0, 0);
  // The page's own parts use z-orders 0 to 2, so 3 puts the picker over all of them.
  addChild(picker, 3);
  openPicker.reset(picker);
}

void SelectLayer::start() {
  // A second finger lifted in the same frame must not start again: the first start has already
  // spent the opening story's flag and counted the play.
  if (!isTakingInput()) return;
  BgmPlayer::getInstance().playSe("decide_big.mp3", false);
  GameData* data = GameData::getInstance();
  // Only a start of stage 0 asks, so only it can use up the opening story's once-only flag.
  const bool story = data->getStage() == STAGE_0 && data->getAdvShow(kOpeningStory);
  eng::Scene* next =
      SceneRegistry::getInstance()->create(story ? SceneRegistry::ADV : SceneRegistry::STAGE);
  if (next == nullptr) {
    eng::logf(kTag, "%s scene could not be built", story ? "story" : "stage");
    return;
  }
  // Set only once the next scene exists, so that after a failed build the page still takes input
  // and the player can press start again.
  starting = true;
  eng::Director::getInstance()->replaceScene(next);
}

bool SelectLayer::isTakingInput() const {
  // Adds the page's own condition to the inherited one: once a start has succeeded, every later
  // press is refused, even if the page is still in front.
  return !starting && MenuLayer::isTakingInput();
}

bool SelectLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  bool taken = false;
  for (TapSprite* button : buttons) {
    // There is no break: every button sees the touch, and taken only records whether one accepted
    // it. The strip is then left out, so pressing an arrow does not also begin a drag.
    if (button->touchBegan(touch, event)) taken = true;
  }
  if (!taken && strip != nullptr) strip->onTouchBegan(touch, event);
  if (startButton != nullptr) {
    // A reused id that begins elsewhere leaves the card.
    startTouches.erase(touch->getId());
    // Remembers which touches began on the card; only those get their later phases passed to it,
    // so a finger sliding onto the card from elsewhere cannot start the game.
    if (startButton->isInside(touch)) startTouches.insert(touch->getId());
    startButton->onTouchBegan(touch, event);
  }
  return true;
}

// True also implies that the card exists, which is why the callers use startButton without
// checking it again.
bool SelectLayer::beganOnStart(eng::Touch* touch) const {
  return startButton != nullptr && startTouches.count(touch->getId()) != 0;
}

void SelectLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
  if (beganOnStart(touch)) startButton->onTouchMoved(touch, event);
  if (strip != nullptr) strip->onTouchMoved(touch, event);
}

void SelectLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
  if (beganOnStart(touch)) {
    // The id is removed before the card hears of the release, because that may run start and
    // replace the scene.
    startTouches.erase(touch->getId());
    startButton->onTouchEnded(touch, event);
  }
  if (strip != nullptr) {
    strip->onTouchEnded(touch, event);
    // Stores the strip position after each release; createUI reads it back as the start index when
    // the page is next built.
    PlayData::getInstance()->setSelectedStageNum(strip->getiViewContentNum());
  }
}

// A touch taken away (or held when the page stopped taking input) ends every press it holds
// without a callback and puts a half-dragged strip back at rest.
void SelectLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchCancelled(touch, event);
  if (beganOnStart(touch)) {
    startTouches.erase(touch->getId());
    startButton->onTouchCancelled(touch, event);
  }
  if (strip != nullptr) strip->onTouchCancelled(touch, event);
}

// With a picker open, back closes that picker and stays on the page; with none open it only logs.
void SelectLayer::back() {
  if (ModalLayer* picker = openPicker.get()) {
    picker->back();
    // The difficulty picker's back does not run its callback, so the page has to forget the picker
    // and refresh itself here. updateMainWindow covers the support window too.
    openPicker.reset();
    // The picker stored every choice as it was touched; the page shows what is stored now.
    updateDifficultButton();
    updateMainWindow();
  }
  eng::logf(kTag, "select back");
}

// The page is built together with all the others and kept, so its values may be out of date by the
// time it comes to the front; each showing reads them again.
void SelectLayer::showAnimationStart() {
  if (strip != nullptr) strip->run();
  updateDifficultButton();
  updateMainWindow();
  updateSupportWindow();
}
