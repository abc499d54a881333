/*
 * Builds story labels with one fixed font, colour and anchor, and translates character values to
 * picture numbers through a switch.
 */
#include "foundation/UtilHV.h"

#include "engine/core/Log.h"
#include "engine/scene/Label.h"

eng::Label* UtilHV::createLabel(std::string text, int size, int x, int y) {
  eng::Label* label =
      eng::Label::createWithSystemFont(text, STORY_FONT, static_cast<float>(size), eng::Size::ZERO,
                                       eng::TextHAlignment::Left, eng::TextVAlignment::Top);
  // The setters below need a real label, so a failed creation is passed on and callers must check
  // for null.
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(eng::Vec2(0, 0));
  label->setTextColor(eng::Color4B(getStringColor(), 255));
  label->setPosition(static_cast<float>(x), static_cast<float>(y));
  return label;
}

eng::Color3B UtilHV::getStringColor() {
  return eng::Color3B{40, 40, 80};
}

int UtilHV::getPlayerID(Util::PLAYER player) {
  eng::logf("UtilHV", "getPlayerID = %d", static_cast<int>(player));
  switch (player) {
    case Util::PLAYER_NAR:
      return 700;
    case Util::PLAYER_ERI:
      return 701;
    case Util::PLAYER_LUC:
      return 750;
    case Util::PLAYER_MIK:
      return 752;
    case Util::PLAYER_OX:
      return 702;
    case Util::PLAYER_GAV:
      return 751;
  }
  // Reached by a value outside the enum, such as a stored 9 cast to PLAYER. The numbers do not
  // follow enum order (3 gives 752, 4 gives 702), so they cannot be computed from the value.
  return 0;
}
