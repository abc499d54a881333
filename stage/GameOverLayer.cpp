/*
 * Builds a dark shade and a slightly enlarged title picture, then lets a short intro run. init
 * only starts the actions; the callback at the end of the shade's fade calls arm, which installs
 * the touch handler, and that handler leads on to the result screen.
 */
#include "stage/GameOverLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FollowSprite.h"
#include "stage/StageScene.h"

GameOverLayer* GameOverLayer::create(StageScene* stage) {
  return eng::createAutoreleased<GameOverLayer>(stage);
}

bool GameOverLayer::init(StageScene* owner) {
  if (!ModalLayer::init()) return false;

  eng::LayerColor* shade = eng::LayerColor::create(eng::Color4B{0, 0, 0, 255});
  shade->setOpacity(0);
  addChild(shade);

  eng::Sprite* text = eng::Sprite::create("game_gameover.png");
  text->setPosition(ViewPoint::center(0, 0));
  text->setScale(1.1f);
  text->setOpacity(0);
  addChild(text);

  // Two fainter copies that trail the text's shrink.
  const struct {
    float rate;
    uint8_t opacity;
    int z;
  } trails[] = {{40.0f, 100, 1}, {50.0f, 60, 2}};
  for (const auto& trail : trails) {
    FollowSprite* copy = FollowSprite::create();
    if (!copy) continue;
    copy->setSpriteFrame(text->getSpriteFrame());
    copy->setPosition(text->getPosition());
    copy->setScaleFollowUpTarget(text, trail.rate);
    copy->setOpacity(trail.opacity);
    // The copies are siblings of the text, not children, so the text's own scale is not applied to
    // them a second time.
    text->getParent()->addChild(copy, text->getLocalZOrder() + trail.z);
  }

  text->runAction(eng::FadeIn::create(0.5f));
  text->runAction(eng::ScaleTo::create(0.5f, 1.0f));
  // The text settles after 0.5 seconds, but arming waits for the shade's full 1.5, so a tap during
  // the intro does not reach onTouchBegan through this handler.
  shade->runAction(eng::Sequence::create(eng::FadeTo::create(1.5f, 127),
                                         eng::CallFunc::create([this] { arm(); })));

  stage = owner;
  return true;
}

void GameOverLayer::arm() {
  armed = true;
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
}

bool GameOverLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::logf("stage", "game over");
  // removeFromParent comes last because it can release this layer; no member is used after it.
  stage->showResult();
  removeFromParent();
  return true;
}

void GameOverLayer::back() {
  eng::logf("stage", "game over back");
}
