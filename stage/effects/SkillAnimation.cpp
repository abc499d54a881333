#include "stage/effects/SkillAnimation.h"

#include "engine/Actions.h"
#include "engine/Ref.h"

// Stand-in until the cut-in's pictures are built: it only keeps its 1.2 s life.

SkillAnimation* SkillAnimation::create(Util::PLAYER character) {
  return eng::createAutoreleased<SkillAnimation>(character);
}

bool SkillAnimation::init(Util::PLAYER character) {
  return eng::Node::init();
}

void SkillAnimation::start() {
  runAction(eng::Sequence::create(eng::DelayTime::create(1.2f),
                                  eng::CallFunc::create([this] { removeFromParent(); })));
}
