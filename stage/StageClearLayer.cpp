/*
 * Fades the stage-clear picture in over the stage and then turns one tap into the result screen.
 * init() starts the half-second fade, whose end calls arm(), and only then is the listener pointed
 * at this class's onTouchBegan().
 */
#include "stage/StageClearLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/ScaleEffect.h"
#include "stage/StageScene.h"

StageClearLayer* StageClearLayer::create(StageScene* stage) {
  return eng::createAutoreleased<StageClearLayer>(stage);
}

bool StageClearLayer::init(StageScene* owner) {
  if (!ModalLayer::init()) return false;
  stage = owner;

  eng::Sprite* text = eng::Sprite::create("game_stageclear.png");
  text->setOpacity(0);
  text->setPosition(ViewPoint::center(0, 0));
  addChild(text);

  const eng::Vec2 centre{0.5f, 0.5f};
  ScaleEffect::setScaleEffect(0.3f, text, centre, 1.1f);
  ScaleEffect::setScaleEffect(0.6f, text, centre, 1.2f);
  ScaleEffect::setScaleEffect(1.0f, text, centre, 1.1f);

  text->runAction(
      eng::Sequence::create(eng::FadeIn::create(0.5f), eng::CallFunc::create([this] { arm(); })));
  return true;
}

void StageClearLayer::arm() {
  armed = true;
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
}

bool StageClearLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::logf("stage", "stage clear");
  // The stage is called first because removeFromParent() may drop the last reference to this
  // layer; no member may be used after it.
  stage->showResult();
  removeFromParent();
  return true;
}

// The back key neither opens the result nor removes the overlay.
void StageClearLayer::back() {
  eng::logf("stage", "stage clear back");
}
