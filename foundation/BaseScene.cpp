#include "foundation/BaseScene.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"

namespace {

// The banner picture's outermost pixels above and below are plain sky and snow (no flakes), so
// a strip of them stretched out reads as more of the same.
constexpr float kRim = 2;
// Beside the frame the picture's band is wider than this; mirrored copies of it, alternately
// flipped, carry its sky, flakes and hills on without a seam.
constexpr float kBandTile = 300;

eng::Sprite* addPiece(eng::Sprite* banner, const eng::Rect& source, const eng::Rect& place,
                      bool flipped) {
  eng::Sprite* piece = eng::Sprite::createWithTexture(banner->getTexture(), source);
  if (piece == nullptr) return nullptr;
  piece->setAnchorPoint(eng::Vec2(0, 0));
  piece->setPosition(place.origin);
  piece->setScaleX(place.size.width / source.size.width);
  piece->setScaleY(place.size.height / source.size.height);
  piece->setFlippedX(flipped);
  banner->addChild(piece);
  return piece;
}

// Mirrored tiles of the band beside the frame, from the picture's edge out to `reach` points
// beyond it, on the left or the right. Texture x runs from the picture's left edge.
void tileSide(eng::Sprite* banner, float reach, bool left) {
  const eng::Size picture = banner->getContentSize();
  const float tile = std::min(kBandTile, picture.width / 4);
  int k = 0;
  for (float done = 0; done < reach; done += tile, ++k) {
    const float width = std::min(tile, reach - done);
    // Even tiles mirror the picture at the join; odd ones mirror the tile before them.
    const bool flipped = k % 2 == 0;
    float source = 0;
    if (left) {
      source = flipped ? 0 : tile - width;
    } else {
      source = flipped ? picture.width - width : picture.width - tile;
    }
    const float at = left ? -done - width : picture.width + done;
    addPiece(banner, eng::Rect(source, 0, width, picture.height),
             eng::Rect(at, 0, width, picture.height), flipped);
  }
}

// Covers whatever of the screen lies beyond the banner picture: on a launch shape wider or
// taller than the picture the bands still show no page behind the frame. The pieces are
// children of the banner, in its own space.
void extendBanner(eng::Sprite* banner) {
  if (banner->getTexture() == nullptr) return;
  const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
  const eng::Size picture = banner->getContentSize();
  const eng::Vec2 corner = banner->getPosition() - eng::Vec2(picture.width, picture.height) / 2;
  // How far the screen reaches past each side of the picture.
  const float left = std::max(0.0f, corner.x);
  const float right = std::max(0.0f, screen.width - corner.x - picture.width);
  const float below = std::max(0.0f, corner.y);
  const float above = std::max(0.0f, screen.height - corner.y - picture.height);
  if (left > 0) tileSide(banner, left, true);
  if (right > 0) tileSide(banner, right, false);
  // Above and below, over the whole width: the top and bottom rows (texture y from the top).
  const float width = left + picture.width + right;
  if (above > 0) {
    addPiece(banner, eng::Rect(0, 0, picture.width, kRim),
             eng::Rect(-left, picture.height, width, above), false);
  }
  if (below > 0) {
    addPiece(banner, eng::Rect(0, picture.height - kRim, picture.width, kRim),
             eng::Rect(-left, -below, width, below), false);
  }
}

}  // namespace

bool BaseScene::init() {
  if (!eng::Layer::init()) return false;

  eng::Sprite* banner = eng::Sprite::create("common_side_banner.png");
  if (banner != nullptr) {
    banner->setPosition(ViewPoint::center(0, 0));
    extendBanner(banner);
    addChild(banner, SIDE_BANNER_Z);
  }

  eng::KeyListener* keys = eng::KeyListener::create();
  keys->onKeyReleased = [this](eng::KeyCode keyCode, eng::Event* event) {
    onKeyReleased(keyCode, event);
  };
  eng::InputDispatcher::getInstance()->addListener(keys, this);
  return true;
}

void BaseScene::onKeyReleased(eng::KeyCode keyCode, eng::Event* event) {
  if (keyCode == eng::KeyCode::Back) back();
}
