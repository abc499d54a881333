/*
 * Shows a window of five captioned numbers over a dark veil. create passes the page's score and
 * rank through init to createUI, which reads the other three from GameData, and init then sends
 * the window's touches on to its one button. That button and the back key both close the window by
 * removing it from its parent.
 */
#include "ranking/LogLayer.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"

LogLayer* LogLayer::create(int score, int rank) {
  return eng::createAutoreleased<LogLayer>(score, rank);
}

bool LogLayer::init(int score, int rank) {
  if (!ModalLayer::init()) return false;
  createUI(score, rank);
  listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
    backButton->touchBegan(t, e);
    // True wherever the touch lands, not only on the button.
    return true;
  };
  listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { backButton->touchMoved(t, e); };
  listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { backButton->touchEnded(t, e); };
  listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
    backButton->touchCancelled(t, e);
  };
  return true;
}

void LogLayer::createUI(int score, int rank) {
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 192)));

  GameData* data = GameData::getInstance();
  // The best rank is for GameData's own stage and difficulty, while the rank row shows the
  // argument, so the two rows can speak of different stages.
  const struct {
    const char* caption;
    float y;
    int value;
  } lines[] = {
      {"ranking_lbl_highscore.png", 400, data->getHighScore()},
      {"ranking_highrank.png", 240, data->getHighRank(data->getStage(), data->getDifficult())},
      {"ranking_score.png", 80, score},
      {"ranking_rank.png", -80, rank},
      {"ranking_playcount.png", -240, data->getTotalPlay()},
  };
  for (const auto& line : lines) {
    auto* caption = eng::Sprite::create(line.caption);
    caption->setPosition(ViewPoint::center(0, line.y));
    addChild(caption);
    auto* number = WidthVariableNumber::create(line.value, "common_number_3.png", 0, 10,
                                               eng::Vec2(0.5f, 0.5f));
    if (number == nullptr) continue;  // logged by the number; the window still closes
    // Half its own height below the caption's centre: a number 60 high under the caption at 400 is
    // centred at 370.
    number->setPosition(ViewPoint::center(0, line.y - number->getContentSize().height / 2));
    addChild(number);
  }

  backButton = TapSprite::create("common_btn_back.png", "common_btn_back_on.png");
  backButton->setPosition(ViewPoint::bottom(0, backButton->getContentSize().height / 2 + 116));
  backButton->setEndedCallback([this](eng::Ref*) {
    // Removal may drop the last reference to the window, and with it the button whose callback is
    // still running.
    eng::RefPtr<LogLayer> keep(this);
    removeFromParent();
    BgmPlayer::getInstance().playSe("cancel.mp3", false);
  });
  addChild(backButton);
}

// Closes like the button, but without its sound.
void LogLayer::back() {
  eng::RefPtr<LogLayer> keep(this);
  removeFromParent();
  eng::logf("LogLayer", "LogLayer back");
}
