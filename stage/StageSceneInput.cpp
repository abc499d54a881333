/*
 * Routes touches to the two HUD buttons or to steering, and button presses to the characters. Each
 * touch is offered to the skill button, then the heart button, and steers only if neither takes
 * it. steeringTouches holds the ids of the fingers that steer, so the player stays in touch until
 * the last one lifts. Presses are dropped while stopFlag is set or the player is dead.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/widgets/TapSprite.h"
#include "stage/PauseLayer.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"

namespace {

constexpr const char* kTag = "stage";

}  // namespace

void StageScene::bindButtons() {
  skillButton->setEndedCallback(
      [this](eng::Ref* sender) { pressSkillButton(static_cast<TapSprite*>(sender)); });
  heartButton->setEndedCallback(
      [this](eng::Ref* sender) { pressHeartButton(static_cast<TapSprite*>(sender)); });
}

void StageScene::registerInput() {
  auto* listener = eng::MultiTouchListener::create();
  listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
    onTouchesBegan(touches, event);
  };
  listener->onTouchesMoved = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
    onTouchesMoved(touches, event);
  };
  listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches, eng::Event* event) {
    onTouchesEnded(touches, event);
  };
  listener->onTouchesCancelled = [this](const std::vector<eng::Touch*>& touches,
                                        eng::Event* event) { onTouchesCancelled(touches, event); };
  // The handlers capture this scene, so the listener is registered with the scene as its node.
  eng::InputDispatcher::getInstance()->addListener(listener, this);
}

void StageScene::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  for (eng::Touch* touch : touches) {
    if (skillButton->touchBegan(touch, event)) continue;
    if (heartButton->touchBegan(touch, event)) continue;
    player->setTouching(true);
    steeringTouches.push_back(touch->getId());
  }
}

void StageScene::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  for (eng::Touch* touch : touches) {
    if (skillButton->touchMoved(touch, event)) continue;
    if (heartButton->touchMoved(touch, event)) continue;
    // Movement is relative: the finger's delta is passed on, not its place. Two steering fingers
    // moved in one event both count.
    player->updatePosition(touch->getDelta());
  }
}

void StageScene::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  for (eng::Touch* touch : touches) {
    if (skillButton->touchEnded(touch, event)) continue;
    if (heartButton->touchEnded(touch, event)) continue;
    auto it = std::find(steeringTouches.begin(), steeringTouches.end(), touch->getId());
    // An id that is not listed is skipped, as erasing end() would be undefined.
    if (it != steeringTouches.end()) steeringTouches.erase(it);
    if (steeringTouches.empty()) player->setTouching(false);
  }
}

void StageScene::onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  // The buttons hear of it too, so a later touch reusing the id cannot fire them.
  for (eng::Touch* touch : touches) {
    skillButton->touchCancelled(touch, event);
    heartButton->touchCancelled(touch, event);
  }
  // Steering ends for every finger at once, even if only some touches were cancelled.
  steeringTouches.clear();
  player->setTouching(false);
}

void StageScene::pressSkillButton(TapSprite* sender) {
  if (stopFlag || gameState == DEAD) return;
  // This is only a request; the character decides what comes of it.
  player->skillRequest();
}

void StageScene::pressHeartButton(TapSprite* sender) {
  if (stopFlag || gameState == DEAD) return;
  supPlayer->skillRequest();
}

void StageScene::pressPauseButton(eng::Ref* sender) {
  eng::logf(kTag, "pause button");
  if (!stopFlag) {
    stopFlag = true;
    // Disabled while the pause layer is up, so play resumes through that layer's callback,
    // resumeFromPause(), which enables it again.
    pauseToggle->setEnabled(false);
    pauseLayer->show();
    currentModal = pauseLayer;
  } else {
    stopFlag = false;
    pauseLayer->hide();
    currentModal = nullptr;
  }
}
