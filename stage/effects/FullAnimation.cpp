/*
 * Prepares two endless loops on two sprites of one picture and stores them in parallel vectors,
 * where index i pairs a sprite with its action. start runs the pairs unless they are running
 * already; stop halts and hides the sprites and lets start work again.
 */
#include "stage/effects/FullAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

FullAnimation* FullAnimation::create(std::string picture) {
  return eng::createAutoreleased<FullAnimation>(picture);
}

bool FullAnimation::init(std::string picture) {
  if (!eng::Node::init()) return false;

  eng::Sprite* blink = eng::Sprite::create(picture);
  addChild(blink);
  eng::Action* blinkLoop = eng::RepeatForever::create(
      eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.3f)));
  // Held until the destructor's release: the action has to outlive init, and stopAllActions as
  // well, for the next start to run it again.
  blinkLoop->retain();
  sprites.push_back(blink);
  actions.push_back(blinkLoop);

  eng::Sprite* ring = eng::Sprite::create(picture);
  addChild(ring);
  // The second, zero-length step puts the ring back to opaque and scale 1, so each round swells
  // from the same size.
  eng::Action* ringLoop = eng::RepeatForever::create(eng::Sequence::create(
      eng::Spawn::create(eng::FadeOut::create(0.8f), eng::ScaleTo::create(0.8f, 1.5f)),
      eng::Spawn::create(eng::FadeIn::create(0.0f), eng::ScaleTo::create(0.0f, 1.0f))));
  ringLoop->retain();
  sprites.push_back(ring);
  actions.push_back(ringLoop);

  running = false;
  return true;
}

FullAnimation::~FullAnimation() {
  for (eng::Action* action : actions) action->release();
}

void FullAnimation::start() {
  if (running) return;
  running = true;
  for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->runAction(actions[i]);
}

void FullAnimation::stop() {
  running = false;
  for (eng::Sprite* sprite : sprites) {
    sprite->stopAllActions();
    sprite->setOpacity(0);
  }
}
