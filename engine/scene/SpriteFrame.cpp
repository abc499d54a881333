/*
 * Stores the texture and rectangle exactly as given; init succeeds for any input, a null texture
 * included.
 */
#include "engine/scene/SpriteFrame.h"

namespace eng {

SpriteFrame::SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
  return createAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture* value, const Rect& area) {
  texture = value;
  rect = area;
  return true;
}

}  // namespace eng
