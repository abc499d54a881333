// A sprite cut into nine parts by cap insets so it stretches to any size: the corners keep their
// size, the edges stretch along one axis and the centre along both.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class Scale9Sprite : public Node {
 public:
  Scale9Sprite();
  // capInsets is the centre part in texture points; Rect::ZERO takes the middle third.
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithTexture(Texture* texture, const Rect& capInsets = Rect::ZERO);
  bool init() override;
  virtual bool initWithFile(const std::string& file, const Rect& capInsets);
  virtual bool initWithTexture(Texture* texture, const Rect& capInsets);

  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return capInsets; }
  // The size the sprite is stretched to; the same as its content size.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }
  Size getOriginalSize() const;
  Texture* getTexture() const { return texture.get(); }

  void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;

 private:
  RefPtr<Texture> texture;
  Rect capInsets;
};

}  // namespace eng
