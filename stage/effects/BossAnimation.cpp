#include "stage/effects/BossAnimation.h"

#include "engine/Actions.h"
#include "engine/Ref.h"

// Stand-in until the banner's layers are built: it only keeps its 4.6 s life.

BossAnimation* BossAnimation::create(int boss) {
  return eng::createAutoreleased<BossAnimation>(boss);
}

bool BossAnimation::init(int bossNumber) {
  if (!eng::Node::init()) return false;
  boss = bossNumber;
  return true;
}

void BossAnimation::start() {
  runAction(eng::Sequence::create(eng::DelayTime::create(4.6f),
                                  eng::CallFunc::create([this] { removeFromParent(); })));
}
