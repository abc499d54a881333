/*
 * Moves one snowflake a step per exe call until it leaves the bottom or bursts. The owner calls
 * exe repeatedly and drops the flake on false; setExplosion just switches the mode, and the next
 * exe starts the burst. The actions then finish it while its parent still holds it.
 */
#include "menus/Snow.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Snow* Snow::create() {
  return create(-1.0f);
}

Snow* Snow::create(float size, const std::string& picture) {
  return eng::createAutoreleased<Snow>(size, picture);
}

float Snow::randomSize() {
  const uint32_t r = eng::Random::getInstance()->next32();
  // Gives 0.25 to 0.75 in steps of 0.05: r = 27 leaves 5, plus 5 is 10, over 20 is 0.5.
  return static_cast<float>(r % 11 + 5) / 20.0f;
}

bool Snow::init(float flakeSize, const std::string& picture) {
  if (!eng::Node::init()) return false;
  mode = MODE_FALL;
  // A negative size asks for a random size and phase, so flakes do not sway in step.
  if (flakeSize < 0) {
    size = randomSize();
    const uint32_t r = eng::Random::getInstance()->next32();
    phase = static_cast<int>(r % 360);
  } else {
    size = flakeSize;
    phase = 0;
  }
  sprite = eng::Sprite::create(picture);
  if (sprite != nullptr) {
    sprite->setScale(size);
    addChild(sprite);
    setContentSize(sprite->getContentSize());
  }
  setCascadeOpacityEnabled(true);
  return true;
}

void Snow::setFall() {
  runAction(eng::RepeatForever::create(eng::RotateBy::create(TURN_TIME, 360)));
}

void Snow::setExplosion() {
  mode = MODE_EXPLOSION;
}

bool Snow::exe() {
  switch (mode) {
    case MODE_FALL:
      phase += 1;
      move();
      return inWindow();
    case MODE_EXPLOSION:
      // Starts the burst; the owner drops the flake at once, so this runs once.
      explosion();
      return false;
    default:
      return false;
  }
}

void Snow::move() {
  // Small flakes fall slower but sway wider: size 0.25 drops 0.25 per step and sways up to 2, size
  // 0.5 up to 1.
  const double sway = (0.5 / size) * std::sin((phase % 360) * kPi / 180.0);
  setPosition(static_cast<float>(getPositionX() + sway), getPositionY() - size);
}

bool Snow::inWindow() {
  if (getPositionY() > -getContentSize().height) return true;
  // Members must not be used after this, as removal may release the flake.
  removeFromParent();
  return false;
}

void Snow::explosion() {
  const uint32_t rx = eng::Random::getInstance()->next32();
  const uint32_t ry = eng::Random::getInstance()->next32();
  // The cast to int comes before the subtraction, which would wrap in unsigned arithmetic. dx
  // spans -300 to 299, dy -600 to -301, so bursts always head downwards.
  const float dx = static_cast<float>(static_cast<int>(rx % 600) - 300);
  const float dy = static_cast<float>(static_cast<int>(ry % 300) - 600);
  runAction(eng::Sequence::create(
      eng::DelayTime::create(0),
      eng::Spawn::create(eng::ScaleTo::create(1.5f, 0.2f), eng::RotateBy::create(2.0f, 360),
                         eng::MoveBy::create(2.0f, eng::Vec2(dx, dy)), eng::FadeOut::create(2.0f)),
      eng::CallFunc::create([this] { removeFromParent(); })));
}
