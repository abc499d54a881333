/*
 * Throws flakes outward from the touched point and then lets go of them: each runs one timed
 * sequence that ends with its own removal, so the layer keeps no list and needs no per-frame
 * update.
 */
#include "menus/SnowLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

SnowLayer* SnowLayer::create() {
  return eng::createAutoreleased<SnowLayer>();
}

SnowLayer::SnowLayer() : count(10), duration(1), spread(200) {}

// Deliberately not the layer's own set-up: the layer stays a plain container at the origin.
bool SnowLayer::init() {
  return true;
}

void SnowLayer::touchSnow(eng::Touch* touch) {
  for (int i = 0; i < count; ++i) {
    eng::Sprite* flake = eng::Sprite::create("common_white_snow.png");
    if (flake == nullptr) continue;
    flake->setScale(0.5f);
    flake->setPosition(touch->getLocation());
    addChild(flake);

    const uint32_t rx = eng::Random::getInstance()->next32();
    const uint32_t ry = eng::Random::getInstance()->next32();
    const unsigned width = static_cast<unsigned>(2 * spread);
    // With spread 200 the remainder runs from 0 to 399 and the offset from -200 to 199; a draw of
    // 1050 leaves 250 and gives 50.
    const float dx = static_cast<float>(static_cast<int>(rx % width) - spread);
    const float dy = static_cast<float>(static_cast<int>(ry % width) - spread);
    const float time = static_cast<float>(duration);
    // Removal comes after the spawn, so a flake leaves only when its fade, turn and flight are
    // over.
    flake->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseIn::create(eng::FadeOut::create(time), 5),
                           eng::RotateBy::create(time, 360),
                           eng::EaseOut::create(eng::MoveBy::create(time, eng::Vec2(dx, dy)), 5)),
        eng::CallFunc::create([flake] { flake->removeFromParent(); })));
  }
}
