/*
 * Plays an endless staggered twinkle on a row of flakes: init creates each sprite hidden, with its
 * own repeating sequence, and start and stop run or halt them together. sprites and sequences are
 * filled in step, so one index finds a flake and its sequence.
 */
#include "story/WaitAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kFlakes = 3;
constexpr float kSpacing = 45.0f;
constexpr float kStagger = 0.3f;
constexpr float kSpin = 0.7f;
constexpr float kCycle = 1.2f;
}  // namespace

WaitAnimation* WaitAnimation::create() {
  return eng::createAutoreleased<WaitAnimation>();
}

bool WaitAnimation::init() {
  if (!eng::Node::init()) return false;
  for (int i = 0; i < kFlakes; ++i) {
    eng::Sprite* flake = eng::Sprite::create("common_snow.png");
    if (flake == nullptr) return false;
    flake->setPosition(kSpacing * i, 0);
    flake->setOpacity(0);
    addChild(flake);
    sprites.push_back(flake);
    // The delay grows with the index: the flakes wait 0, 0.3 and 0.6 s.
    sequences.pushBack(createSeq(kStagger * i));
  }
  return true;
}

eng::Action* WaitAnimation::createSeq(float d) {
  auto* turn = eng::Spawn::create(eng::RotateBy::create(kSpin, 180), eng::FadeIn::create(kSpin));
  // The closing wait makes up for the opening one, so a cycle lasts d + 0.7 + (1.2 - d) = 1.9 s
  // for every flake and their offsets never drift. d must not exceed kCycle.
  auto* cycle = eng::Sequence::create(eng::FadeOut::create(0), eng::DelayTime::create(d), turn,
                                      eng::DelayTime::create(kCycle - d));
  return eng::RepeatForever::create(cycle);
}

void WaitAnimation::start() {
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A sequence can drive one flake at a time; a second start begins it afresh.
    sprites[i]->stopAllActions();
    sprites[i]->runAction(sequences.at(i));
  }
}

void WaitAnimation::stop() {
  for (eng::Sprite* flake : sprites) {
    flake->stopAllActions();
    flake->setOpacity(0);
  }
}
