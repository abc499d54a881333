#include "menus/SelectMainCharacterLayer.h"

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

SelectMainCharacterLayer* SelectMainCharacterLayer::create(Callback callback) {
  return eng::createAutoreleased<SelectMainCharacterLayer>(std::move(callback));
}

bool SelectMainCharacterLayer::init(Callback onClose) {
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

void SelectMainCharacterLayer::createUI() {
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

float SelectMainCharacterLayer::rowBase() const {
  return positionOf(bigPicture).y - sizeOf(bigPicture).height / 4;
}

void SelectMainCharacterLayer::addCharacterLayout() {
  bigPicture = addPlaced(this, "select_big_700.png",
                         [](eng::Size b) { return ViewPoint::center(0, b.height / 2); });
  const eng::Vec2 b = positionOf(bigPicture);
  const eng::Size bs = sizeOf(bigPicture);

  eng::Sprite* level = addPlaced(this, "select_lbl_lv.png", [b, bs](eng::Size lc) {
    return eng::Vec2(b.x - lc.width, b.y + bs.height / 2 - lc.height);
  });
  const eng::Vec2 lc = positionOf(level);
  levelNumber = addNumber(this, 10, eng::Vec2(lc.x + 20, lc.y));
  const eng::Vec2 ln = levelNumber != nullptr ? levelNumber->getPosition() : lc;

  eng::Sprite* next = addPlaced(this, "select_lbl_nextlv.png", [ln](eng::Size nc) {
    return eng::Vec2(ln.x + 2 * nc.width / 3, ln.y);
  });
  const eng::Vec2 nc = positionOf(next);
  expNumber = addNumber(this, 1234, eng::Vec2(nc.x + sizeOf(next).width / 2, nc.y));

  eng::Sprite* hp = addPlaced(this, "select_lbl_hp.png", [b, bs, lc](eng::Size hc) {
    return eng::Vec2(b.x - bs.width / 2 + hc.width, lc.y - 3 * hc.height / 2);
  });
  hpNumber = addNumber(this, 234, eng::Vec2(positionOf(hp).x + sizeOf(hp).width, positionOf(hp).y));

  rows.build(this, lc.x, rowBase(), nc.x, 2);

  // Characters 0 and 1 always, then the unlocked extras in order.
  std::vector<int> offered = {Util::PLAYER_NAR, Util::PLAYER_ERI};
  for (Util::PLAYER extra : GameData::getInstance()->getUnlockedCharacter()) {
    offered.push_back(extra);
  }
  std::vector<TapSprite*> icons;
  for (int character : offered) {
    if (TapSprite* icon = addCharacterButton(character)) icons.push_back(icon);
  }
  CharacterIcons::layout(icons, false);
}

TapSprite* SelectMainCharacterLayer::addCharacterButton(int character) {
  TapSprite* icon = CharacterIcons::create(this, character, [this, character] {
    GameData::getInstance()->setPlayer(static_cast<Util::PLAYER>(character));
    updateWindow();
  });
  if (icon != nullptr) buttons.pushBack(icon);
  return icon;
}

void SelectMainCharacterLayer::updateWindow() {
  GameData* data = GameData::getInstance();
  const Util::PLAYER player = data->getPlayer();
  const std::vector<Util::BULLET_TYPE> bullets = data->getBullets();
  if (const CharacterPictures* pictures = CharacterPictures::of(player)) {
    if (bigPicture != nullptr) bigPicture->setTexture(pictures->big);
    if (levelNumber != nullptr) levelNumber->setNum(data->getLevel());
    if (expNumber != nullptr) expNumber->setNum(data->getExpForLvUp());
    if (hpNumber != nullptr) hpNumber->setNum(data->getHP());
    rows.showLabels(*pictures);
    int levels[3] = {0, 0, 0};
    for (size_t k = 0; k < 3 && k < bullets.size(); ++k) {
      levels[k] = data->getBulletLevel(bullets[k]);
    }
    rows.showLevels(levels);
    updateCharactorZOrder(player);
  }
  rows.applyRowRule(bullets, rowBase());
}

void SelectMainCharacterLayer::updateCharactorZOrder(int character) {
  CharacterIcons::highlight(this, character);
}

bool SelectMainCharacterLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchBegan(touch, event);
  return true;
}

void SelectMainCharacterLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
}

void SelectMainCharacterLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
}

void SelectMainCharacterLayer::ok() {
  BgmPlayer::getInstance().playSe("decide.mp3", false);
  eng::RefPtr<SelectMainCharacterLayer> keep(this);
  if (callback) callback();
  removeFromParent();
}

void SelectMainCharacterLayer::back() {
  eng::RefPtr<SelectMainCharacterLayer> keep(this);
  removeFromParent();
  eng::logf("menu", "SelectMainCharacterLayer back");
}
