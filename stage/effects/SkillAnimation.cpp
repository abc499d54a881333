/*
 * Builds a container of background, eye and bar and plays one timed sequence on it whose last step
 * removes this node from its parent. init names the three parts; start finds the eye and the bar
 * by those names, resets them and gives them their own motions. The container passes its opacity
 * on to its children, so its fades cover the whole picture on top of the parts' own.
 */
#include "stage/effects/SkillAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FollowSprite.h"

namespace {

// Characters without a cut-in picture of their own show an empty eye.
const char* eyePicture(Util::PLAYER character) {
  switch (character) {
    case Util::PLAYER_NAR:
      return "skill_animation_f700.png";
    case Util::PLAYER_ERI:
      return "skill_animation_f701.png";
    case Util::PLAYER_LUC:
      return "skill_animation_f750.png";
    case Util::PLAYER_MIK:
      return "skill_animation_.png";
    default:
      return nullptr;
  }
}

}  // namespace

SkillAnimation* SkillAnimation::create(Util::PLAYER character) {
  return eng::createAutoreleased<SkillAnimation>(character);
}

bool SkillAnimation::init(Util::PLAYER character) {
  if (!eng::Node::init()) return false;
  eng::Sprite* bg = eng::Sprite::create("skill_animation_bg.png");
  container = eng::Node::create();
  container->setPosition(ViewPoint::center(0, 0));
  container->setCascadeOpacityEnabled(true);
  container->setOpacity(0);
  // start reads this width back as the distance of the slide out to the left.
  container->setContentSize(bg->getContentSize());

  const char* picture = eyePicture(character);
  // A character without a picture still gets a sprite, because start looks up "eye", moves it and
  // lets the after-images follow it.
  eng::Sprite* eye = picture ? eng::Sprite::create(picture) : eng::Sprite::create();
  eng::Sprite* bar = eng::Sprite::create("skill_animation_bar.png");
  bar->setScale(1.0f);

  container->addChild(bg, 0, "bg");
  container->addChild(eye, 0, "eye");
  container->addChild(bar, 0, "bar");
  addChild(container);
  return true;
}

void SkillAnimation::start() {
  // Ends a run still under way, including its closing step, which would otherwise remove the node
  // in the middle of the new run.
  container->stopAllActions();
  container->setPosition(ViewPoint::center(0, 0));
  container->setOpacity(0);

  auto* eye = static_cast<eng::Sprite*>(container->getChildByName("eye"));
  // The eye's three actions run side by side: slide and shrink end after 0.3 s, while the fade
  // takes 1.0 s and is still going when the container starts to leave at 0.9 s.
  eye->setPosition(eng::Vec2{-100.0f, 0.0f});
  eye->runAction(eng::MoveTo::create(0.3f, eng::Vec2{0.0f, 0.0f}));
  eye->setOpacity(0);
  eye->runAction(eng::FadeIn::create(1.0f));
  eye->setScale(1.3f);
  eye->runAction(eng::ScaleTo::create(0.3f, 1.0f));

  struct Trail {
    float rate;
    float ratio;
    uint8_t opacity;
    int zOffset;
  };
  // Both images take the eye's current frame. The second is fainter, 40 against 80 of 255, and
  // lies one step higher.
  for (const Trail trail : {Trail{6.0f, 0.3f, 80, 1}, Trail{10.0f, 0.15f, 40, 2}}) {
    FollowSprite* image = FollowSprite::create();
    image->setSpriteFrame(eye->getSpriteFrame());
    image->setFollowTarget(eye, trail.rate, trail.ratio);
    image->setOpacity(trail.opacity);
    container->addChild(image, eye->getLocalZOrder() + trail.zOffset);
  }

  eng::Node* bar = container->getChildByName("bar");
  bar->setOpacity(0);
  bar->runAction(eng::FadeIn::create(0.5f));

  const float width = container->getContentSize().width;
  // A spawn lasts as long as its longest part, so the steps add up to 0.3 + 0.6 + 0.3 = 1.2 s.
  // LIFE holds the same sum and has to change with them.
  container->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::FadeIn::create(0.3f),
                         eng::MoveTo::create(0.2f, ViewPoint::center(0, 0))),
      eng::DelayTime::create(0.6f),
      eng::Spawn::create(
          eng::FadeOut::create(0.3f),
          eng::EaseIn::create(eng::MoveTo::create(0.2f, ViewPoint::center(-width, 0)), 2.0f)),
      eng::CallFunc::create([this] { removeFromParent(); })));
}
