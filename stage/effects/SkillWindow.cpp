/*
 * Opens and closes a name banner made of a picture, a second copy of it used as a flash, and a
 * text label. show sets the text and the frame count and starts the opening; exe then counts down
 * and starts the closing. Both animations act on the three children, and the node itself stays in
 * place after the closing.
 */
#include "stage/effects/SkillWindow.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

SkillWindow* SkillWindow::create(std::string picture) {
  return eng::createAutoreleased<SkillWindow>(picture);
}

bool SkillWindow::init(std::string picture) {
  if (!eng::Node::init()) return false;
  back = eng::Sprite::create(picture);
  setContentSize(back->getContentSize());
  addChild(back, 0);
  back->setOpacity(0);

  flash = eng::Sprite::create(picture);
  setContentSize(flash->getContentSize());
  // Same z as the picture, but added later, so the flash is drawn over it.
  addChild(flash, 0);
  flash->setOpacity(0);

  label = eng::Label::createWithSystemFont("", "", 32, eng::Size{0.0f, 0.0f},
                                           eng::TextHAlignment::Left, eng::TextVAlignment::Top);
  label->setTextColor(eng::Color4B{0, 0, 0, 255});
  addChild(label, 1);
  label->setOpacity(0);
  return true;
}

void SkillWindow::show(std::string text, int frames) {
  stopAllActions();
  label->setString(text);
  framesLeft = frames;
  startAnimation();
}

void SkillWindow::startAnimation() {
  // The zero-length first step sets the starting pose, transparent and of no height, whatever the
  // last closing left behind. The picture then unfolds in 0.1 s.
  back->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::FadeOut::create(0.0f), eng::ScaleTo::create(0.0f, 1.0f, 0.0f)),
      eng::Spawn::create(eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.1f, 1.0f, 1.0f))));
  eng::Sprite* flashSprite = flash;
  // Stays hidden for the 0.1 s in which the picture unfolds, then appears at full opacity and
  // fades within 0.05 s while stretching to 1.5 times its height.
  flash->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::FadeOut::create(0.0f), eng::ScaleTo::create(0.0f, 1.0f, 1.0f)),
      eng::DelayTime::create(0.1f),
      eng::CallFunc::create([flashSprite] { flashSprite->setOpacity(255); }),
      eng::Spawn::create(eng::FadeTo::create(0.05f, 0), eng::ScaleTo::create(0.05f, 1.0f, 1.5f))));
  label->runAction(
      eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(0.0f, eng::Vec2{300.0f, 0.0f}),
                                               eng::FadeTo::create(0.0f, 0)),
                            eng::Spawn::create(eng::MoveTo::create(0.2f, eng::Vec2{0.0f, 0.0f}),
                                               eng::FadeTo::create(0.2f, 255))));
}

void SkillWindow::endAnimation() {
  // Only the height goes to 0 here; the opacity stays, which is why startAnimation resets both.
  // The label goes on drifting left for 0.1 s after the picture has closed.
  back->runAction(eng::ScaleTo::create(0.3f, 1.0f, 0.0f));
  flash->runAction(
      eng::Spawn::create(eng::FadeOut::create(0.0f), eng::ScaleTo::create(0.0f, 1.0f, 1.0f)));
  label->runAction(eng::Spawn::create(eng::MoveTo::create(0.4f, eng::Vec2{-120.0f, 0.0f}),
                                      eng::FadeTo::create(0.4f, 0)));
}

void SkillWindow::exe() {
  if (!isVisible()) return;
  // After show with 60 frames, the 60th call starts the closing. Later calls count on below 0, so
  // it starts once per show. A hidden window does not count.
  framesLeft--;
  if (framesLeft == 0) endAnimation();
}
