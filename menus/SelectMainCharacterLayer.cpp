/*
 * Lays out the main-character dialog and keeps it in step with GameData, which holds the choice.
 * addCharacterLayout creates the nodes with starting values, and updateWindow replaces those with
 * the stored player's data. An icon's action stores its character and then calls updateWindow, so
 * the display is read back from GameData and not from the icon.
 */
#include "menus/SelectMainCharacterLayer.h"

#include <vector>

#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "menus/CharacterIcons.h"
#include "menus/CharacterPictures.h"
#include "menus/NodeMeasure.h"

SelectMainCharacterLayer* SelectMainCharacterLayer::create(Callback callback) {
  return eng::createAutoreleased<SelectMainCharacterLayer>(std::move(callback));
}

// Positions form a chain: the level label hangs off the big picture, its number off the label, the
// next-level label off that number and the experience off that. HP and the attack rows reuse these
// anchors, so moving one piece shifts those derived from it.
void SelectMainCharacterLayer::addCharacterLayout() {
  bigPicture = addPlaced("select_big_700.png",
                         [](eng::Size b) { return ViewPoint::center(0, b.height / 2); });
  const eng::Vec2 b = positionOf(bigPicture);
  const eng::Size bs = sizeOf(bigPicture);

  eng::Sprite* level = addPlaced("select_lbl_lv.png", [b, bs](eng::Size lc) {
    return eng::Vec2(b.x - lc.width, b.y + bs.height / 2 - lc.height);
  });
  const eng::Vec2 lc = positionOf(level);
  levelNumber = addNumber(10, eng::Vec2(lc.x + 20, lc.y));
  // Without a level number, the next-level label is placed from the level label instead.
  const eng::Vec2 ln = levelNumber != nullptr ? levelNumber->getPosition() : lc;

  eng::Sprite* next = addPlaced("select_lbl_nextlv.png", [ln](eng::Size nc) {
    return eng::Vec2(ln.x + 2 * nc.width / 3, ln.y);
  });
  const eng::Vec2 nc = positionOf(next);
  expNumber = addNumber(1234, eng::Vec2(nc.x + sizeOf(next).width / 2, nc.y));

  eng::Sprite* hp = addPlaced("select_lbl_hp.png", [b, bs, lc](eng::Size hc) {
    return eng::Vec2(b.x - bs.width / 2 + hc.width, lc.y - 3 * hc.height / 2);
  });
  hpNumber = addNumber(234, eng::Vec2(positionOf(hp).x + sizeOf(hp).width, positionOf(hp).y));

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
    // Store first: updateWindow asks GameData for the player, so the reverse order would show the
    // previous choice.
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
  // For a character without pictures, the old picture and numbers stay, and just the row rule
  // below still runs.
  if (const CharacterPictures* pictures = CharacterPictures::of(player)) {
    if (bigPicture != nullptr) bigPicture->setTexture(pictures->big);
    if (levelNumber != nullptr) levelNumber->setNum(data->getLevel());
    if (expNumber != nullptr) expNumber->setNum(data->getExpForLvUp());
    if (hpNumber != nullptr) hpNumber->setNum(data->getHP());
    rows.showLabels(*pictures);
    // Slots without a bullet keep 0: two bullets at levels 3 and 5 give {3, 5, 0}. A fourth bullet
    // would be ignored here.
    int levels[3] = {0, 0, 0};
    for (size_t k = 0; k < 3 && k < bullets.size(); ++k) {
      levels[k] = data->getBulletLevel(bullets[k]);
    }
    rows.showLevels(levels);
    updateCharactorZOrder(player);
  }
  rows.applyRowRule(bullets, rowBase());
}

const char* SelectMainCharacterLayer::pickerName() const {
  return "SelectMainCharacterLayer";
}
