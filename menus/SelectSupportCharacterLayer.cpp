/*
 * Lays out the support-character dialog around the stored main character and refreshes it from
 * GameData. The main character is read while the layout is built and decides both the caption and
 * which icons are offered. From then on an icon's action stores the support and calls
 * updateWindow, which reads the new choice back and redraws the picture, friendship and attack
 * rows.
 */
#include "menus/SelectSupportCharacterLayer.h"

#include <vector>

#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterIcons.h"
#include "menus/CharacterPictures.h"
#include "menus/NodeMeasure.h"

SelectSupportCharacterLayer* SelectSupportCharacterLayer::create(Callback callback) {
  return eng::createAutoreleased<SelectSupportCharacterLayer>(std::move(callback));
}

void SelectSupportCharacterLayer::addCharacterLayout() {
  GameData* data = GameData::getInstance();
  bigPicture = addPlaced("select_big_701.png",
                         [](eng::Size b) { return ViewPoint::center(0, b.height / 2); });
  const eng::Vec2 b = positionOf(bigPicture);
  const eng::Size bs = sizeOf(bigPicture);

  // The caption names the pair's main character; it is set once, as the main character
  // cannot change while the dialog is open.
  const Util::PLAYER main = data->getPlayer();
  const CharacterPictures* mainPictures = CharacterPictures::of(main);
  // A main character without pictures gets an empty sprite, so the friendship number is still
  // placed from a caption.
  eng::Sprite* caption = mainPictures != nullptr ? eng::Sprite::create(mainPictures->friendship)
                                                 : eng::Sprite::create();
  if (caption != nullptr) {
    const eng::Size f = caption->getContentSize();
    // With b.x 320, a picture 400 wide and a caption 120 wide, x is 320 - 200 + 60 + 10 = 190. The
    // friendship number then goes to 190 + 60 + 10 = 260.
    caption->setPosition(b.x - bs.width / 2 + f.width / 2 + 10, b.y + bs.height / 4);
    addChild(caption, 2);
  }
  const eng::Vec2 f = positionOf(caption);
  friendshipNumber = addNumber(100, eng::Vec2(f.x + sizeOf(caption).width / 2 + 10, f.y));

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
    // The main character may itself be an unlocked extra, so it has to be filtered out here as
    // well.
    if (extra != main) offered.push_back(extra);
  }
  std::vector<TapSprite*> icons;
  for (int character : offered) {
    // A character without an icon is left out of the list, so the layout step receives no null
    // entries.
    if (TapSprite* icon = addCharacterButton(character)) icons.push_back(icon);
  }
  CharacterIcons::layout(icons, true);
}

TapSprite* SelectSupportCharacterLayer::addCharacterButton(int character) {
  TapSprite* icon = CharacterIcons::create(this, character, [this, character] {
    // The support must be stored before the refresh, because updateWindow takes nothing from the
    // icon.
    GameData::getInstance()->setSupport(static_cast<Util::PLAYER>(character));
    updateWindow();
  });
  if (icon != nullptr) buttons.pushBack(icon);
  return icon;
}

void SelectSupportCharacterLayer::updateWindow() {
  GameData* data = GameData::getInstance();
  const Util::PLAYER support = data->getSupport();
  // Bullets and their levels are both requested for the support; the main picker makes the same
  // calls without naming a character.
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
  // Outside the picture check, so the rows follow the support's bullets even when its pictures are
  // missing.
  rows.applyRowRule(bullets, rowBase());
}

const char* SelectSupportCharacterLayer::pickerName() const {
  return "SelectSupportCharacterLayer";
}
