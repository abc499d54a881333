#include "ranking/RankingLayer.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuScene.h"
#include "ranking/NetworkData.h"

RankingLayer* RankingLayer::create(MenuScene* scene) {
  return eng::createAutoreleased<RankingLayer>(scene);
}

bool RankingLayer::init(MenuScene* owner) {
  if (!MenuLayer::init()) return false;
  scene = owner;
  createUI();
  _setCascadeOpacityEnabled(this, true);
  AppPlatform::SendAppView("ranking");
  return true;
}

void RankingLayer::createUI() {
  eng::Sprite* background = eng::Sprite::create("common_bg.jpg");
  if (background != nullptr) {
    background->setPosition(ViewPoint::center(0, 0));
    addChild(background, 0);
  }
  TapSprite* backButton = TapSprite::create("common_btn_back.png", "common_btn_back_on.png");
  if (backButton == nullptr) {
    eng::logf("ranking", "ranking back button missing");
    return;
  }
  const eng::Size size = backButton->getContentSize();
  backButton->setPosition(ViewPoint::bottomLeft(size.width / 2 + 25, size.height / 2 + 25));
  backButton->setEndedCallback([this](eng::Ref*) {
    BgmPlayer::getInstance().playSe("cancel.mp3", false);
    NetworkData::getInstance()->deleteTopRankingCallback();
    NetworkData::getInstance()->deleteNearCallback();
    scene->setLayerAnimation(LAYER_TITLE);
    BgmPlayer::getInstance().playBgm("m706_title.mp3", true);
  });
  addChild(backButton, 2);
  buttons.pushBack(backButton);
}

bool RankingLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchBegan(touch, event);
  return true;
}

void RankingLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
}

void RankingLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
}

void RankingLayer::back() {
  eng::logf("ranking", "RankingLayer back key");
}

void RankingLayer::showAnimationEnd() {}

void RankingLayer::hideAnimationEnd() {}
