/*
 * Applies a finished run to the player's data and then shows the change as an animation.
 * resultLogic runs first and leaves two counters holding the values before and after the run;
 * createUI draws their start values, and animExpGauge schedules one update per gauge once the
 * window has faded in. Each update advances its counter, copies the new values to the nodes and
 * unschedules itself at the end. The displayed counting therefore changes no stored progress.
 */
#include "stage/ResultLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/UtilHV.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "ranking/NetworkData.h"
#include "stage/DialogLayer.h"
#include "stage/ResultExpGauge.h"
#include "stage/ResultLogic.h"
#include "stage/ResultSupportGauge.h"

namespace {

constexpr const char* kTag = "ResultLayer";
const eng::Vec2 kBottomRight(1.0f, 0.0f);

// Formats a picture name from an id, so "f%d.png" with 3 gives "f3.png". snprintf cuts a result
// longer than 63 characters instead of writing past the buffer.
std::string pictureOf(const char* format, int id) {
  char name[64];
  std::snprintf(name, sizeof(name), format, id);
  return name;
}

// Returns null when the picture cannot be created, so callers that go on to adjust the sprite must
// test the result first.
eng::Sprite* addSprite(eng::Node* parent, const std::string& file, float x, float y) {
  auto* sprite = eng::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(x, y);
  parent->addChild(sprite, 0);
  return sprite;
}

WidthVariableNumber* addNumber(eng::Node* parent, int value, const char* strip, int inset, int kern,
                               float scale, float x, float y) {
  auto* number = WidthVariableNumber::create(value, strip, inset, kern, kBottomRight);
  if (!number) {
    eng::logf(kTag, "digit strip %s is missing; the number is left out", strip);
    return nullptr;
  }
  number->setScale(scale);
  number->setPosition(x, y);
  parent->addChild(number, 0);
  return number;
}

// Adapts GameData to the plain function that ResultExpGauge expects, which keeps the counter free
// of any game singleton.
int threshold(int level) {
  return GameData::getInstance()->getExpForLv(level);
}

}  // namespace

ResultLayer* ResultLayer::create() {
  return eng::createAutoreleased<ResultLayer>();
}

ResultLayer::ResultLayer() = default;

// Defined here, where the gauge classes are complete; in the header they are only
// forward-declared, and unique_ptr could not delete them there.
ResultLayer::~ResultLayer() = default;

// The order matters. The score is copied first, resultLogic must create the counters before
// createUI reads them, and the window must exist before animExpGauge fades it. PlayData goes last
// because resultLogic reads its clear flag and createUI its high-score flag.
bool ResultLayer::init() {
  if (!ModalLayer::init()) return false;
  score = PlayData::getInstance()->getScore();
  resultLogic();
  sendData();
  createUI();
  animExpGauge();
  PlayData::destructInstance();
  return true;
}

void ResultLayer::back() {
  eng::logf(kTag, "result back key");
}

eng::Sprite* ResultLayer::getBackWindow() const {
  return window;
}

void ResultLayer::resultLogic() {
  GameData* data = GameData::getInstance();
  // apply adds the score to GameData, so the getExp, getLevel and getSupPercent calls below it
  // give the values after the run, while the outcome carries those from before. Moving them above
  // this call would leave the experience gauge nothing to count.
  const auto outcome = ResultLogic::apply(score, PlayData::getInstance()->getStageClear());
  messages = outcome.messages;
  expGauge = std::make_unique<ResultExpGauge>(outcome.startExp, outcome.startLevel, data->getExp(),
                                              data->getLevel(), threshold);
  supportGauge = std::make_unique<ResultSupportGauge>(outcome.oldSupPercent, data->getSupPercent());
}

void ResultLayer::sendData() {
  NetworkData::getInstance()->post(ResultLogic::scoreRecord(score));
}

void ResultLayer::createUI() {
  GameData* data = GameData::getInstance();
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 127)), 0);

  window = eng::Sprite::create("result_window.png");
  // An empty sprite stands in for a missing background, so the numbers, bars and buttons are still
  // built. Only if that fails too does the method stop, and animExpGauge then starts no counting.
  if (!window) window = eng::Sprite::create();
  if (!window) return;
  window->setPosition(ViewPoint::center(0, 0));
  window->setCascadeOpacityEnabled(true);
  addChild(window, 0);
  const eng::Size size = window->getContentSize();

  addSprite(window, pictureOf("result_stage%d.png", data->getStage()), size.width * 0.5f,
            size.height);
  addNumber(window, score, "common_number_1.png", 5, 5, 1.5f, 500, size.height * 0.73f);
  if (PlayData::getInstance()->getUpdateHighScore()) {
    if (auto* mark = addSprite(window, "result_highscore.png", 500, size.height * 0.68f)) {
      mark->setName(HIGH_SCORE_MARK);
      mark->setAnchorPoint(eng::Vec2(1, 0));
    }
  }

  const int mainId = UtilHV::getPlayerID(data->getPlayer());
  if (auto* face = addSprite(window, pictureOf("f%d.png", mainId), 140, 380)) {
    face->setScale(0.5f);
  }
  addSprite(window, pictureOf("result_name_%d.png", mainId), 150, 280);
  if (auto* lv = addSprite(window, "result_lv.png", 280, 370)) lv->setAnchorPoint(eng::Vec2(0, 0));
  // Shows the level before the run, not the stored one; updateGauge raises it as thresholds are
  // passed.
  levelNumber =
      addNumber(window, expGauge->getShownLevel(), "common_number_1.png", 5, 5, 1.5f, 500, 360);
  if (auto* exp = addSprite(window, "result_exp.png", 280, 320)) {
    exp->setAnchorPoint(eng::Vec2(0, 0));
  }
  expNumber =
      addNumber(window, expGauge->getShownExp(), "common_number_2.png", 0, 20, 0.8f, 500, 320);
  addSprite(window, "result_gauge_frame.png", 420, 300);
  expBar = createBar(420, 300, expGauge->getPercent());

  const int supportId = UtilHV::getPlayerID(data->getSupport());
  if (auto* face = addSprite(window, pictureOf("f%d.png", supportId), 140, 160)) {
    face->setScale(0.5f);
  }
  addSprite(window, pictureOf("result_name_%d.png", supportId), 150, 60);
  addSprite(window, "result_gauge_frame.png", 420, 80);
  supportBar = createBar(420, 80, supportGauge->getShown());
  supportNumber =
      addNumber(window, supportGauge->getShownNumber(), "common_number_1.png", 5, 5, 1.5f, 460, 90);
  addSprite(window, "result_love.png", 340, 200);
  addSprite(window, "result_percent.png", 490, 140);

  // The button hangs on the layer, not on the window, so it does not take part in the window's
  // fade. Leaving before the gauges finish loses no progress, because resultLogic has already
  // applied it.
  auto* button = eng::MenuItemSprite::create(eng::Sprite::create("touch.png"), nullptr,
                                             [this](eng::Ref*) { leaveToMenu(); });
  if (button) {
    button->setPosition(ViewPoint::bottom(0, button->getContentSize().height + 10));
    button->setName(CONTINUE_NAME);
    if (auto* menu = eng::Menu::create({button})) {
      menu->setPosition(0, 0);
      addChild(menu, 0);
    }
  }

  if (!messages.empty()) {
    // The dialog gets z-order 1, above the window and the continue menu at 0.
    if (auto* dialog = DialogLayer::create(messages)) addChild(dialog, 1, DIALOG_NAME);
  }
}

// Needs window to be set, since the bar is added to it. The change rate (1, 0) makes the bar vary
// in width only. Returns null when no bar can be created, which the update methods allow for.
eng::ProgressBar* ResultLayer::createBar(float x, float y, float percent) {
  auto* bar = eng::ProgressBar::create(eng::Sprite::create("result_gauge.png"));
  if (!bar) return nullptr;
  bar->setBarChangeRate(eng::Vec2(1, 0));
  bar->setMidpoint(eng::Vec2(0.07f, 0));
  bar->setPosition(x, y);
  bar->setOpacity(0);
  bar->runAction(eng::FadeIn::create(1.2f));
  bar->setPercentage(percent);
  window->addChild(bar, 0);
  return bar;
}

void ResultLayer::animExpGauge() {
  if (!window) return;
  window->setCascadeOpacityEnabled(true);
  // Set to zero before the action starts, so the window does not appear at full opacity first.
  window->setOpacity(0);
  window->runAction(
      eng::Sequence::create(eng::FadeIn::create(1.0f), eng::CallFunc::create([this] {
                              // Both flags are raised only here, so isCounting is still false
                              // during the one-second fade. Each gauge has its own flag and key
                              // because they can finish on different frames.
                              expCounting = true;
                              supportCounting = true;
                              schedule([this](float dt) { updateGauge(dt); }, GAUGE_KEY);
                              schedule([this](float dt) { updateGaugeHeart(dt); }, GAUGE_HEART_KEY);
                            })));
}

// Advances the count by one frame. A step raises the level by one at most, so going from level 3
// to 5 replays the number effect twice, and the mark appears only with the second.
void ResultLayer::updateGauge(float) {
  const auto step = expGauge->step();
  if (step.levelUp) {
    if (levelNumber) levelNumber->setNumEffect(expGauge->getShownLevel());
    if (step.finalLevelReached) showLevelUpMark();
  }
  if (expGauge->isDone()) {
    unschedule(GAUGE_KEY);
    expCounting = false;
    // Shows the stored level where the count could not reach it (a damaged start level).
    if (levelNumber && levelNumber->getNum() != expGauge->getShownLevel()) {
      levelNumber->setNum(expGauge->getShownLevel());
    }
  }
  // Runs after the completion test as well, so the last frame still writes the final experience
  // and bar fill.
  if (expNumber) expNumber->setNum(expGauge->getShownExp());
  if (expBar) expBar->setPercentage(expGauge->getPercent());
}

void ResultLayer::updateGaugeHeart(float) {
  // The counter is stepped before it is tested, and the nodes are written last, so the closing
  // value is shown even though the update has just been unscheduled.
  supportGauge->step();
  if (supportGauge->isDone()) {
    unschedule(GAUGE_HEART_KEY);
    supportCounting = false;
  }
  if (supportBar) supportBar->setPercentage(supportGauge->getShown());
  if (supportNumber) supportNumber->setNum(supportGauge->getShownNumber());
}

// For example, 150 between the bounds 100 and 300 gives 25.
float ResultLayer::getPercentForNextLvExp(int exp, int lo, int hi) {
  return ResultExpGauge::getPercentForNextLvExp(exp, lo, hi);
}

// The counter does not exist until resultLogic has run; until then the getters report 0.
int ResultLayer::getShownExp() const {
  return expGauge ? expGauge->getShownExp() : 0;
}

int ResultLayer::getShownLevel() const {
  return expGauge ? expGauge->getShownLevel() : 0;
}

float ResultLayer::getShownSupport() const {
  return supportGauge ? supportGauge->getShown() : 0;
}

// Stays true until the slower of the two gauges has finished.
bool ResultLayer::isCounting() const {
  return expCounting || supportCounting;
}

// The mark is a child of the level number, so its position is relative to that number. Over one
// second it fades out while rising 50 units, with the rise eased.
void ResultLayer::showLevelUpMark() {
  if (!levelNumber) return;
  auto* up = eng::Sprite::create("result_up.png");
  if (!up) return;
  up->setName(LEVEL_UP_MARK);
  const eng::Size size = levelNumber->getContentSize();
  up->setPosition(size.width * 0.6f, size.height * 0.1f);
  levelNumber->addChild(up, 0);
  up->runAction(
      eng::Spawn::create(eng::FadeOut::create(1.0f),
                         eng::EaseOut::create(eng::MoveBy::create(1.0f, eng::Vec2(0, 50)), 1.5f)));
}

void ResultLayer::leaveToMenu() {
  SceneRegistry::getInstance()->replaceScene(SceneRegistry::MENU);
}
