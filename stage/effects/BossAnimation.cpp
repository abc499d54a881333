/*
 * Shows the boss battle banner. init builds a backdrop with layers, a portrait and two labels, and
 * start sets the timed actions going on them; init has to come first because start uses its
 * sprites. The actions run side by side and are matched only by their durations, so a changed time
 * has to be checked against the others. After LIFE the node removes itself from its parent.
 */
#include "stage/effects/BossAnimation.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/FollowSprite.h"

namespace {
constexpr const char* kLabel = "game_label_boss_battle.png";
constexpr float kFadeInBack = 3.0f;
// Must not be shorter than kFadeInBack: both delays start together, and a fade-out that began
// before 3.0 seconds would compete with the fade-in for the same opacity.
constexpr float kHold = 3.4f;
constexpr float kFadeOut = 0.3f;
}  // namespace

BossAnimation* BossAnimation::create(int boss) {
  return eng::createAutoreleased<BossAnimation>(boss);
}

bool BossAnimation::init(int boss) {
  if (!eng::Node::init()) return false;

  bottomLabel = eng::Sprite::create(kLabel);
  bottomLabel->setAnchorPoint(eng::Vec2{0.5f, 0.0f});
  bottomLabel->setPosition(ViewPoint::center(280, -568));
  bottomLabel->setOpacity(0);

  topLabel = eng::Sprite::create(kLabel);
  topLabel->setAnchorPoint(eng::Vec2{0.5f, 1.0f});
  topLabel->setPosition(ViewPoint::center(-280, 568));
  topLabel->setOpacity(0);

  back = eng::Sprite::create("game_boss_back.png");
  back->setPosition(ViewPoint::center(0, 140));
  // Lets the layers fade with the backdrop; layer1 and layer2 have no fade of their own in start.
  back->setCascadeOpacityEnabled(true);

  layer1 = eng::Sprite::create("game_boss_layer1.png");
  layer1->setAnchorPoint(eng::Vec2{0.0f, 0.0f});
  layer1->setPosition(eng::Vec2{0.0f, 0.0f});

  layer2 = eng::Sprite::create("game_boss_layer2.png");
  layer2->setAnchorPoint(eng::Vec2{0.0f, 0.0f});
  layer2->setPosition(eng::Vec2{0.0f, 0.0f});

  layer3 = eng::Sprite::create("game_boss_layer3.png");
  layer3->setPosition(eng::Vec2{0.0f, 0.0f});
  // The rectangle is centred on the node's origin, and the node sits at (320, 117), so it covers 0
  // to 640 by 0 to 234 in the backdrop. Only the child turns, so the window stays upright and cuts
  // off the rotating picture's corners.
  layer3Clip = eng::ClippingRectangleNode::create(
      eng::Rect{eng::Vec2{-320.0f, -117.0f}, eng::Size{640.0f, 234.0f}});
  layer3Clip->setPosition(eng::Vec2{320.0f, 117.0f});
  layer3Clip->addChild(layer3);

  // The two copies lie side by side so the pair can scroll right without a gap.
  layer2Copy = eng::Sprite::create("game_boss_layer2.png");
  layer2Copy->setAnchorPoint(eng::Vec2{0.0f, 0.0f});
  layer2Copy->setPosition(eng::Vec2{-640.0f, 0.0f});

  // The number selects the picture: boss 3 loads game_boss3.png, so a new boss needs a file named
  // this way.
  portrait = eng::Sprite::create("game_boss" + std::to_string(boss) + ".png");
  portrait->setPosition(eng::Vec2{320.0f, 117.0f});

  back->addChild(layer1);
  back->addChild(layer2);
  back->addChild(layer2Copy);
  back->addChild(layer3Clip);
  back->addChild(portrait);
  addChild(back);
  addChild(bottomLabel);
  addChild(topLabel);
  return true;
}

void BossAnimation::start() {
  back->setOpacity(0);
  back->runAction(eng::FadeIn::create(kFadeInBack));
  back->runAction(
      eng::Sequence::create(eng::DelayTime::create(kHold), eng::FadeOut::create(kFadeOut)));

  layer3->setOpacity(0);
  layer3->runAction(eng::FadeIn::create(kFadeInBack));
  layer3->runAction(eng::RotateBy::create(LIFE, 360.0f));
  layer3->runAction(
      eng::Sequence::create(eng::DelayTime::create(kHold), eng::FadeOut::create(kFadeOut)));

  // The labels slide in opposite directions, one down and one up.
  runLabel(bottomLabel, eng::Vec2{0.0f, -652.0f});
  runLabel(topLabel, eng::Vec2{0.0f, 652.0f});

  // Both copies move by the same amount over the same time, which keeps them joined. The copy's
  // left edge goes from -640 to -340, so the left side of the backdrop stays covered and no
  // wrap-around is needed.
  layer2->runAction(eng::MoveBy::create(LIFE, eng::Vec2{300.0f, 0.0f}));
  layer2Copy->runAction(eng::MoveBy::create(LIFE, eng::Vec2{300.0f, 0.0f}));

  portrait->setOpacity(0);
  portrait->setScale(1.4f);
  // Comes after the portrait's opacity and scale are set, and before its own action starts, so the
  // images begin to follow from that state.
  addAfterImage(1, 0.35f, 30.0f);
  addAfterImage(2, 0.2f, 40.0f);
  // The steps run one after another: wait until 0.5 seconds, shrink from 1.4 to 1 by 0.7, fade in
  // by 1.2.
  portrait->runAction(eng::Sequence::create(
      eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.2f, 1.0f), eng::FadeIn::create(0.5f)));

  // LIFE has to cover the labels' 4 seconds for their fade-out to finish. The callback uses
  // `this`, and the action is run by this same node.
  runAction(eng::Sequence::create(eng::DelayTime::create(LIFE),
                                  eng::CallFunc::create([this] { removeFromParent(); })));
}

void BossAnimation::runLabel(eng::Sprite* label, eng::Vec2 slide) {
  // Fade-in, hold and fade-out add up to 0.3 + 3.4 + 0.3 = 4.0 seconds, the length of the slide.
  label->runAction(eng::Spawn::create(
      eng::MoveBy::create(4.0f, slide),
      eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(kHold),
                            eng::FadeOut::create(0.3f))));
  // Pulses between black and blue once a second. It has no end, so it runs as its own action
  // beside the timed group and stops when the label goes.
  label->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::TintTo::create(0.5f, eng::Color3B{0, 0, 0}),
                            eng::TintTo::create(0.5f, eng::Color3B{0, 0, 255}))));
}

void BossAnimation::addAfterImage(int zOffset, float ratio, float rate) {
  FollowSprite* image = FollowSprite::create();
  image->setSpriteFrame(portrait->getSpriteFrame());
  image->setPosition(portrait->getPosition());
  image->setOpacityFollowUpTarget(portrait, ratio);
  // The portrait must already have a parent, which init sees to. Sharing that parent keeps both in
  // the same coordinates, and the positive offset draws the image in front of the portrait.
  portrait->getParent()->addChild(image, portrait->getLocalZOrder() + zOffset);
  image->setScaleFollowUpTarget(portrait, rate);
}
