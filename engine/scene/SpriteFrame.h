// A texture and a rectangle of it in points: what a sprite shows, and what a copy needs.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
 public:
  SpriteFrame();
  // A null texture gives a frame without a picture (a solid rectangle of the rect's size).
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  bool init(Texture* texture, const Rect& rect);

  Texture* getTexture() const { return texture.get(); }
  const Rect& getRect() const { return rect; }

 private:
  RefPtr<Texture> texture;
  Rect rect;
};

}  // namespace eng
