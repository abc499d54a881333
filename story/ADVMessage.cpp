/*
 * Types story text into a framed window and tells the script reader, through its state, when to go
 * on. addText enters ANIMATION and update types a little each tick; when all is typed the state
 * becomes WAIT and the indicator runs. A touch arrives as next: it turns ANIMATION into SKIP,
 * which the following update answers by showing everything, and WAIT into NEXT, on which AdvLayer
 * reads further. END, set by the skip button or deleteText, closes the story unless addText
 * follows first.
 */
#include "story/ADVMessage.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/Common.h"
#include "foundation/GameUtility.h"
#include "foundation/UtilHV.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "story/WaitAnimation.h"

namespace {

constexpr const char* kTag = "ADVMessage";
constexpr int kLabelSize = 30;
constexpr int kTextSize = 34;
constexpr float kTextWidth = 540;
// Children are drawn in rising z order, so the face at 0 stays behind the window although it is
// added after it, and the text at 2 lies on top.
constexpr int kPictureZ = 1;
constexpr int kFaceZ = 0;
constexpr int kFaceTag = 0;
constexpr int kTextZ = 2;
// "@w" takes the digit two bytes behind it: "@w[3]".
constexpr size_t kWaitDigitOffset = 3;
// A pause digit counts thirds of a second.
constexpr float kWaitUnitsPerSecond = 3;

}  // namespace

ADVMessage* ADVMessage::create() {
  return eng::createAutoreleased<ADVMessage>();
}

bool ADVMessage::init() {
  if (!Message::init()) return false;

  eng::Sprite* place = eng::Sprite::create("adv_place_window.png");
  const eng::Size placeSize = place->getContentSize();
  place->setPosition(ViewPoint::topLeft(placeSize.width / 2, -placeSize.height));
  addChild(place, kPictureZ);

  titleLabel = UtilHV::createLabel("", kLabelSize, 0, 0);
  titleLabel->setPosition(50, 0);
  titleLabel->setTextColor(eng::Color4B::WHITE);
  place->addChild(titleLabel);

  eng::Sprite* window = eng::Sprite::create("adv_message_window.png");
  const eng::Size windowSize = window->getContentSize();
  window->setPosition(ViewPoint::bottom(0, windowSize.height / 2));
  addChild(window, kPictureZ);

  face = eng::Sprite::create();
  face->setPosition(ViewPoint::bottomLeft(2 * windowSize.width / 3,
                                          window->getPositionY() + 2 * windowSize.height / 3));
  addChild(face, kFaceZ, kFaceTag);

  nameLabel = UtilHV::createLabel("", kLabelSize, 40, static_cast<int>(windowSize.height - 160));
  window->addChild(nameLabel);
  const eng::Vec2 namePos = nameLabel->getPosition();
  // The text starts 20 to the right of the name and 60 below it. It is kept because deleteText
  // hands the same point to clearLines.
  textOrigin = ViewPoint::bottomLeft(namePos.x + 20, namePos.y - 60);

  TapSprite* skip = TapSprite::create("adv_btn_skp.png", "adv_btn_skip_on.png");
  // END holds even if the same tap also reaches next, since next acts on ANIMATION and WAIT alone.
  skip->setBeganCallback([this](eng::Ref*) { state = END; });
  skip->setPosition(windowSize.width - 120, windowSize.height - 140);
  window->addChild(skip);

  state = WAIT;
  nextPos = textOrigin;

  // Does not swallow: the interpreter's layer behind the window still gets every tap.
  eng::TouchListener* listener = eng::TouchListener::create();
  listener->setSwallowTouches(false);
  // The listener holds the button weakly, so a touch that comes after the button is gone is passed
  // over.
  eng::WeakRef<TapSprite> button(skip);
  listener->onTouchBegan = [button](eng::Touch* touch, eng::Event* event) {
    if (TapSprite* target = button.get()) target->touchBegan(touch, event);
    return true;
  };
  eng::InputDispatcher::getInstance()->addListener(listener, this);

  waitAnimation = WaitAnimation::create();
  waitAnimation->setPosition(500, 60);
  window->addChild(waitAnimation);
  return true;
}

void ADVMessage::addText(std::string text) {
  eng::logf(kTag, "text:%s", text.c_str());
  // A line with a broken character could never be typed to its end.
  splitLines(eng::Label::sanitizeUtf8(text), lines);
  // Lines that already have a label keep it: with 2 labels and 3 lines, only the third gets a new
  // one. Labels and lines must match by index, as update_ANIMATION looks up both with lineIndex.
  for (size_t i = labels.size(); i < lines.size(); ++i) {
    eng::Label* label = UtilHV::createLabel("", kTextSize, 0, 0);
    label->setPosition(nextPos);
    // Anchored at the top left, so a line that wraps at the fixed width grows downward from its
    // position.
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setWidth(kTextWidth);
    addChild(label, kTextZ);
    labels.pushBack(label);
  }
  state = ANIMATION;
  waitTime = 0;
  elapsed = 0;
}

void ADVMessage::deleteText() {
  clearLines(textOrigin, TYPING_SPEED);
  // This END is meant to be short-lived: AdvLayer reads on after "next", and the addText of a
  // following "mes" sets ANIMATION again. If reading stops before that, the next tick finds END
  // and the story is over.
  state = END;
  waitTime = 0;
}

void ADVMessage::next() {
  if (state == ANIMATION) {
    state = SKIP;
  } else if (state == WAIT) {
    state = NEXT;
    waitAnimation->stop();
  }
}

void ADVMessage::update(float dt) {
  if (state == ANIMATION) {
    update_ANIMATION(dt);
  } else if (state == SKIP) {
    update_SKIP();
  }
}

void ADVMessage::updateName(std::string name) {
  nameLabel->setString(name);
}

void ADVMessage::updatePerson(std::string file) {
  // The script writes the word "null" for nobody; the texture stays and only the sprite is hidden.
  if (file == "null") {
    face->setVisible(false);
    return;
  }
  face->setTexture(file);
  face->setVisible(true);
}

void ADVMessage::updateTitle(std::string title) {
  titleLabel->setString(title);
}

void ADVMessage::update_ANIMATION(float dt) {
  if (allLinesTyped()) return;

  if (waitTime > 0) {
    // A digit of 3 lasts one second: at 0.1 s a tick, each tick takes 0.3 off. Nothing is typed
    // while the pause runs.
    waitTime -= dt * kWaitUnitsPerSecond;
    if (waitTime < 0) {
      eng::logf(kTag, "wait finish");
      waitTime = 0;
    }
    return;
  }

  std::string& line = lines[lineIndex];
  eng::Label* label = labels.at(lineIndex);
  const size_t mark = line.find(WAIT_MARK);
  // The pause is due once the label shows just the text before the mark. For "ab@w[3]cd" the mark
  // is at 2, the label reads "ab" and the digit is at 2 + 3 = 5.
  if (mark != std::string::npos && label->getString() == line.substr(0, mark)) {
    const size_t digit = mark + kWaitDigitOffset;
    // A line cut off inside the mark gives no pause; without the length check substr could throw
    // for a position past the end.
    waitTime = digit < line.size() ? Common::stoi(line.substr(digit, 1)) : 0;
    line = GameUtility::eraseScriptStr(line);
  }

  if (typeLine(dt)) {
    state = WAIT;
    waitAnimation->start();
  }
}

void ADVMessage::update_SKIP() {
  // A pause still running needs no reset here, because addText clears it before the next text is
  // typed.
  showAllLines();
  state = WAIT;
  waitAnimation->start();
}
