#include "menus/SelectSupportCharacterLayer.h"

#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterIcons.h"
#include "menus/CharacterPictures.h"

namespace {

const eng::Vec2 kMiddleLeft(0, 0.5f);

eng::Size sizeOf(const eng::Node* node) {
  return node != nullptr ? node->getContentSize() : eng::Size(0, 0);
}

eng::Vec2 positionOf(const eng::Node* node) {
  return node != nullptr ? node->getPosition() : eng::Vec2(0, 0);
}

// A sprite added at z-order 2 and placed by a rule that may look at its own size.
template <class Place>
eng::Sprite* addPlaced(eng::Node* parent, const char* file, Place place) {
  eng::Sprite* sprite = eng::Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(place(sprite->getContentSize()));
  parent->addChild(sprite, 2);
  return sprite;
}

WidthVariableNumber* addNumber(eng::Node* parent, int value, eng::Vec2 position) {
  WidthVariableNumber* number =
      WidthVariableNumber::create(value, "common_number_2.png", 0, 20, kMiddleLeft);
  if (number == nullptr) {
    eng::logf("menu", "number strip common_number_2.png missing");
    return nullptr;
  }
  number->setPosition(position);
  parent->addChild(number, 2);
  return number;
}

}  // namespace

SelectSupportCharacterLayer* SelectSupportCharacterLayer::create(Callback callback) {
  return eng::createAutoreleased<SelectSupportCharacterLayer>(std::move(callback));
}

bool SelectSupportCharacterLayer::init(Callback onClose) {
  if (!ModalLayer::init()) return false;
  createUI();
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
    onTouchMoved(touch, event);
  };
  listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
  };
  callback = std::move(onClose);
  return true;
}

void SelectSupportCharacterLayer::createUI() {
  addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 192)), 1);
  TapSprite* okButton = TapSprite::create("common_btn_ok.png", "common_btn_ok_on.png");
  if (okButton != nullptr) {
    okButton->setPosition(ViewPoint::bottom(0, 3 * okButton->getContentSize().height));
    okButton->setEndedCallback([this](eng::Ref*) { ok(); });
    addChild(okButton, 2);
    buttons.pushBack(okButton);
  }
  addCharacterLayout();
  updateWindow();
}

float SelectSupportCharacterLayer::rowBase() const {
  return positionOf(bigPicture).y - sizeOf(bigPicture).height / 4;
}

void SelectSupportCharacterLayer::addCharacterLayout() {
  GameData* data = GameData::getInstance();
  bigPicture = addPlaced(this, "select_big_701.png",
                         [](eng::Size b) { return ViewPoint::center(0, b.height / 2); });
  const eng::Vec2 b = positionOf(bigPicture);
  const eng::Size bs = sizeOf(bigPicture);

  // The caption names the pair's main character; it is set once, as the main character
  // cannot change while the dialog is open.
  const Util::PLAYER main = data->getPlayer();
  const CharacterPictures* mainPictures = CharacterPictures::of(main);
  eng::Sprite* caption = mainPictures != nullptr ? eng::Sprite::create(mainPictures->friendship)
                                                 : eng::Sprite::create();
  if (caption != nullptr) {
    const eng::Size f = caption->getContentSize();
    caption->setPosition(b.x - bs.width / 2 + f.width / 2 + 10, b.y + bs.height / 4);
    addChild(caption, 2);
  }
  const eng::Vec2 f = positionOf(caption);
  friendshipNumber = addNumber(this, 100, eng::Vec2(f.x + sizeOf(caption).width / 2 + 10, f.y));

  rows.build(this, b.x, rowBase(), b.x + bs.width / 4, 2);

  // Never the main character itself: characters 0 and 1 support each other, any other main
  // character gets both, then the unlocked extras.
  std::vector<int> offered;
  if (main == Util::PLAYER_NAR) {
    offered = {Util::PLAYER_ERI};
  } else if (main == Util::PLAYER_ERI) {
    offered = {Util::PLAYER_NAR};
  } else {
    offered = {Util::PLAYER_NAR, Util::PLAYER_ERI};
  }
  for (Util::PLAYER extra : data->getUnlockedCharacter()) {
    if (extra != main) offered.push_back(extra);
  }
  std::vector<TapSprite*> icons;
  for (int character : offered) {
    if (TapSprite* icon = addCharacterButton(character)) icons.push_back(icon);
  }
  CharacterIcons::layout(icons, true);
}

TapSprite* SelectSupportCharacterLayer::addCharacterButton(int character) {
  TapSprite* icon = CharacterIcons::create(this, character, [this, character] {
    GameData::getInstance()->setSupport(static_cast<Util::PLAYER>(character));
    updateWindow();
  });
  if (icon != nullptr) buttons.pushBack(icon);
  return icon;
}

void SelectSupportCharacterLayer::updateWindow() {
  GameData* data = GameData::getInstance();
  const Util::PLAYER support = data->getSupport();
  const std::vector<Util::BULLET_TYPE> bullets = data->getBullets(support);
  if (const CharacterPictures* pictures = CharacterPictures::of(support)) {
    if (bigPicture != nullptr) bigPicture->setTexture(pictures->big);
    if (friendshipNumber != nullptr) friendshipNumber->setNum(data->getSupPercent());
    rows.showLabels(*pictures);
    int levels[3] = {0, 0, 0};
    for (size_t k = 0; k < 3 && k < bullets.size(); ++k) {
      levels[k] = data->getBulletLevel(bullets[k], support);
    }
    rows.showLevels(levels);
    updateCharactorZOrder(support);
  }
  rows.applyRowRule(bullets, rowBase());
}

void SelectSupportCharacterLayer::updateCharactorZOrder(int character) {
  CharacterIcons::highlight(this, character);
}

bool SelectSupportCharacterLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchBegan(touch, event);
  return true;
}

void SelectSupportCharacterLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
}

void SelectSupportCharacterLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
}

void SelectSupportCharacterLayer::ok() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  eng::RefPtr<SelectSupportCharacterLayer> keep(this);
  if (callback) callback();
  removeFromParent();
}

void SelectSupportCharacterLayer::back() {
  eng::RefPtr<SelectSupportCharacterLayer> keep(this);
  removeFromParent();
  eng::logf("menu", "SelectSupportCharacterLayer back");
}
