/*
 * Builds the title page and runs its snow. init() creates the cards, a first set of flakes and the
 * splash overlay, but nothing moves until showAnimationStart() schedules update(). Each frame then
 * steps the flakes, drops the finished ones and may add a new one. Touches go to every card, and a
 * card's callback asks the menu scene for another page only while this page takes input.
 * hideAnimationEnd() stops the frames and resets the cards for the next showing.
 */
#include "menus/TitleLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FlipButton.h"
#include "menus/MenuScene.h"
#include "menus/NodeMeasure.h"
#include "menus/Snow.h"
#include "menus/SplashLayer.h"

namespace {

const char* kTag = "menu";

uint32_t randomNumber() {
  return eng::Random::getInstance()->next32();
}

// The window in whole design points, never 0 so that it can divide.
uint32_t windowWidth() {
  const float width = eng::Director::getInstance()->getWinSize().width;
  return width >= 1 ? static_cast<uint32_t>(width) : 1;
}
uint32_t windowHeightPoints() {
  const float height = eng::Director::getInstance()->getWinSize().height;
  return height >= 1 ? static_cast<uint32_t>(height) : 1;
}
float windowHeight() {
  return static_cast<float>(windowHeightPoints());
}

float randomBelow(uint32_t limit) {
  const uint32_t r = randomNumber();
  // The limit must not be 0; the two window helpers guarantee at least 1. A limit of 640 gives
  // whole numbers from 0 to 639.
  return static_cast<float>(r % limit);
}

}  // namespace

TitleLayer* TitleLayer::create(MenuScene* scene) {
  return eng::createAutoreleased<TitleLayer>(scene);
}

bool TitleLayer::init(MenuScene* owner) {
  if (!MenuLayer::init()) return false;
  // The card callbacks built here read scene only when a card is lifted, so it may be set
  // afterwards. Code that used scene directly inside createUI() would still find it null.
  createUI();
  scene = owner;
  _setCascadeOpacityEnabled(this, true);
  AppPlatform::SendAppView("title");
  return true;
}

FlipButton* TitleLayer::addCard(const char* front, const char* back, int z,
                                std::function<void()> action) {
  FlipButton* card = FlipButton::create(front, back);
  if (card == nullptr) {
    eng::logf(kTag, "title card %s missing", front);
    return nullptr;
  }
  // Overlapping cards can both follow one touch; only the first lift may leave the page.
  card->setCallback([this, action = std::move(action)] {
    if (isTakingInput()) action();
  });
  addChild(card, z);
  // The list serves touch passing and the reset on hiding; a card that failed to build never
  // enters it, so those loops need no null check.
  cards.pushBack(card);
  return card;
}

void TitleLayer::createUI() {
  eng::Sprite* background = eng::Sprite::create("title_bg.png");
  if (background != nullptr) {
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background, 0);
  }
  eng::Sprite* logo = eng::Sprite::create("logo.png");
  if (logo != nullptr) {
    logo->setPosition(ViewPoint::top(0, -logo->getContentSize().height / 2 - 40));
    addChild(logo, 1);
  }

  FlipButton* free = addCard("title_btn_free.png", "title_btn_free_on.png", 2, [this] {
    scene->setLayerAnimation(LAYER_SELECT);
    BgmPlayer::getInstance().playSe("decide.mp3", false);
  });
  // The other two cards are placed from this size, so it is taken outside the null check.
  const eng::Size f = sizeOf(free);
  if (free != nullptr) free->setPosition(ViewPoint::bottom(4, f.height / 2 - 52));

  FlipButton* ranking = addCard("title_btn_ranking.png", "title_btn_ranking_on.png", 3, [this] {
    scene->setLayerAnimation(LAYER_RANKING);
    BgmPlayer::getInstance().playBgm("m707_ranking.mp3", true);
    BgmPlayer::getInstance().playSe("decide.mp3", false);
  });
  if (ranking != nullptr) {
    const float w = ranking->getContentSize().width;
    // The 40 pulls the card inward over the free card. With widths of 300 and 200 the x offset is
    // -150 - 100 + 40 = -210.
    ranking->setPosition(ViewPoint::bottom(-f.width / 2 - w / 2 + 40, f.height / 2 + 50));
  }

  FlipButton* setting = addCard("title_btn_setting.png", "title_btn_setting_on.png", 2, [this] {
    scene->setLayerAnimation(LAYER_SETTING);
    BgmPlayer::getInstance().playSe("decide.mp3", false);
  });
  if (setting != nullptr) {
    const float w = setting->getContentSize().width;
    setting->setPosition(ViewPoint::bottom(f.width / 2 + w / 2 - 40, f.height / 2 + 50));
  }

  // The page opens with flakes already scattered over the whole window, not only entering from the
  // top.
  for (size_t i = 0; i < MAX_FLAKES; ++i) {
    Snow* flake = Snow::create();
    if (flake == nullptr) continue;
    const float x = randomBelow(windowWidth());
    const float y = randomBelow(windowHeightPoints());
    flake->setPosition(x, y);
    addFlake(flake);
  }

  SplashLayer* splash = SplashLayer::create();
  // Depth 5 puts the overlay above the cards and the flakes, which use 0 to 3.
  if (splash != nullptr) addChild(splash, 5);
}

void TitleLayer::addFlake(Snow* flake) {
  flake->setFall();
  const uint32_t r = randomNumber();
  // The two low bits give a depth of 0 to 3, the range of the background, logo and cards, so
  // flakes can pass behind a card or in front of it.
  addChild(flake, static_cast<int>(r & 3));
  flakes.pushBack(flake);
}

void TitleLayer::update(float) {
  fallSnow();
  updateSnow();
}

void TitleLayer::fallSnow() {
  // The index stays put after an erase, because the next flake has moved into that slot; advancing
  // as well would skip its frame.
  for (size_t i = 0; i < flakes.size();) {
    if (flakes.at(i)->exe()) {
      ++i;
    } else {
      flakes.erase(i);
    }
  }
}

void TitleLayer::updateSnow() {
  if (flakes.size() >= MAX_FLAKES) return;
  const uint32_t chance = randomNumber();
  // About one frame in 30 adds a flake, so at 60 frames a second a free place is filled after half
  // a second on average.
  if (chance % 30 != 0) return;

  Snow* flake = Snow::create();
  if (flake == nullptr) return;
  const float x = randomBelow(windowWidth());
  // Starts half the flake's height above the top edge, so that it drifts in instead of appearing
  // in view.
  flake->setPosition(x, windowHeight() + flake->getContentSize().height / 2);
  addFlake(flake);
}

bool TitleLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  for (FlipButton* card : cards) card->onTouchBegan(touch, event);
  return true;
}

void TitleLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (FlipButton* card : cards) card->onTouchMoved(touch, event);
}

// A card's callback runs inside this pass; the remaining cards still get the end, and one that
// follows the same touch finds the page no longer in front.
void TitleLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (FlipButton* card : cards) card->onTouchEnded(touch, event);
}

void TitleLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  for (FlipButton* card : cards) card->onTouchCancelled(touch, event);
}

void TitleLayer::back() {}

void TitleLayer::showAnimationStart() {
  scheduleUpdate();
}

void TitleLayer::hideAnimationEnd() {
  // The flakes stay in the list and on the page where they stopped, and carry on falling at the
  // next showAnimationStart().
  unscheduleUpdate();
  for (FlipButton* card : cards) card->setDefault();
}
