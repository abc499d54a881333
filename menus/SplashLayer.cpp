/*
 * Covers the page once: init() uses up the starting flag and lays bursting flakes beneath the
 * splash picture, then update() runs the flakes until each drops out of the list.
 */
#include "menus/SplashLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "menus/Snow.h"

SplashLayer* SplashLayer::create() {
  return eng::createAutoreleased<SplashLayer>();
}

bool SplashLayer::init() {
  if (!eng::Layer::init()) return false;
  GameData* data = GameData::getInstance();
  // Leaving here keeps the layer empty and unscheduled, yet its creation still counts as a
  // success.
  if (!data->getStarting()) return true;
  data->setStarting(false);

  const eng::Size window = eng::Director::getInstance()->getWinSize();
  // A width of 640 gives a bound of 11.67, so columns 0 to 11 are laid, the last at 660, past the
  // edge.
  for (int i = 0; i < window.width / CELL + 1; ++i) {
    for (int j = 0; j < window.height / CELL + 1; ++j) {
      Snow* flake = Snow::create(FLAKE_SIZE, FLAKE_PICTURE);
      if (flake == nullptr) continue;
      const float y = CELL * j + (i % 2 == 1 ? CELL / 2 : 0);
      flake->setPosition(CELL * i, y);
      flake->setExplosion();
      addChild(flake);
      flakes.pushBack(flake);
    }
  }

  eng::Sprite* splash = eng::Sprite::create("splash.png");
  if (splash != nullptr) {
    splash->setPosition(ViewPoint::center(0, 0));
    splash->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.5f), eng::FadeOut::create(0.7f)));
    addChild(splash);
  }
  scheduleUpdate();
  return true;
}

void SplashLayer::update(float) {
  // Erasing moves the next flake into slot i, so i advances only past a flake that stays.
  for (size_t i = 0; i < flakes.size();) {
    if (flakes.at(i)->exe()) {
      ++i;
    } else {
      flakes.erase(i);
    }
  }
}
