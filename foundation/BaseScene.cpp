#include "foundation/BaseScene.h"

#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"

bool BaseScene::init() {
  if (!eng::Layer::init()) return false;

  eng::Sprite* banner = eng::Sprite::create("common_side_banner.png");
  if (banner != nullptr) {
    banner->setPosition(ViewPoint::center(0, 0));
    addChild(banner, SIDE_BANNER_Z);
  }

  eng::KeyListener* keys = eng::KeyListener::create();
  keys->onKeyReleased = [this](eng::KeyCode keyCode, eng::Event* event) {
    onKeyReleased(keyCode, event);
  };
  eng::InputDispatcher::getInstance()->addListener(keys, this);
  return true;
}

void BaseScene::onKeyReleased(eng::KeyCode keyCode, eng::Event* event) {
  if (keyCode == eng::KeyCode::Back) back();
}
