/*
 * Makes, places and colours the icons of a character picker. The character number doubles as the
 * child tag, which is how highlight() later finds an icon that create() added. No state is kept
 * here; the picker holds the icons.
 */
#include "menus/CharacterIcons.h"

#include "engine/core/Log.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/CharacterPictures.h"

// An unknown character gives null silently, while a known one whose picture fails to load is also
// logged.
TapSprite* CharacterIcons::create(eng::Node* picker, int character, std::function<void()> onTap) {
  const CharacterPictures* pictures = CharacterPictures::of(character);
  if (pictures == nullptr) return nullptr;
  TapSprite* icon = TapSprite::create(pictures->icon);
  if (icon == nullptr) {
    eng::logf("menu", "icon %s missing", pictures->icon);
    return nullptr;
  }
  icon->setEndedCallback([onTap](eng::Ref*) { onTap(); });
  picker->addChild(icon, Z, character);
  return icon;
}

// Offsets are multiples of each icon's own size around the view's centre. Three icons 90 wide and
// 60 high sit at x -90, 0 and 90, all 40 below it; a fourth makes two rows, 40 and 80 below. The
// support picker has layouts for one to three icons, the other for two to four.
void CharacterIcons::layout(const std::vector<TapSprite*>& icons, bool support) {
  struct Offset {
    float x;  // in icon widths
    float y;  // in icon heights
  };
  static const std::vector<Offset> one = {{0, -2.0f / 3}};
  static const std::vector<Offset> two = {{-0.5f, -2.0f / 3}, {0.5f, -2.0f / 3}};
  static const std::vector<Offset> three = {{-1, -2.0f / 3}, {0, -2.0f / 3}, {1, -2.0f / 3}};
  static const std::vector<Offset> four = {
      {-0.5f, -2.0f / 3}, {0.5f, -2.0f / 3}, {-0.5f, -4.0f / 3}, {0.5f, -4.0f / 3}};
  const std::vector<Offset>* offsets = nullptr;
  switch (icons.size()) {
    case 1:
      offsets = support ? &one : nullptr;
      break;
    case 2:
      offsets = &two;
      break;
    case 3:
      offsets = &three;
      break;
    case 4:
      offsets = support ? nullptr : &four;
      break;
    default:
      break;
  }
  if (offsets == nullptr) return;
  for (size_t i = 0; i < icons.size(); ++i) {
    const eng::Size size = icons[i]->getContentSize();
    icons[i]->setPosition(
        ViewPoint::center((*offsets)[i].x * size.width, (*offsets)[i].y * size.height));
  }
}

void CharacterIcons::highlight(eng::Node* picker, int character) {
  // Greying comes first, so that the chosen icon, which is among these, ends up bright. Tags
  // without an icon are skipped.
  for (int tag = 0; tag <= 3; ++tag) {
    if (eng::Node* icon = picker->getChildByTag(tag)) icon->setColor(eng::Color3B(160, 160, 160));
  }
  // Only icon tags: an untagged child must never be taken for the chosen icon.
  if (character < 0 || character > 3) return;
  if (eng::Node* chosen = picker->getChildByTag(character)) {
    chosen->setColor(eng::Color3B(255, 255, 255));
  }
}
