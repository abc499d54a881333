/*
 * Finds a sprite under the strip's centre page and returns that sprite's picture name.
 */
#include "menus/SelectFixture.h"

#include "engine/scene/Sprite.h"
#include "foundation/widgets/SwipeContentNode.h"
#include "foundation/widgets/SwipeWindow.h"

std::string SelectFixture::stripPicture(SelectLayer* page) {
  return pictureOf(find<eng::Sprite>(page->getStrip()->getCenterPage()));
}
