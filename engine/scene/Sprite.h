// A node that draws a rectangle of a texture, tinted by its colour and faded by its opacity.
// Without a texture it draws a solid rectangle of its texture-rect size in its colour. A missing
// picture file gives an empty 0 x 0 sprite and a log line. The sprite retains its texture.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite : public Node {
 public:
  Sprite();
  // An empty sprite without a picture.
  static Sprite* create();
  // A picture found by name on the search paths.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture* texture);
  // rect is in texture points, origin at the texture's top-left corner.
  static Sprite* createWithTexture(Texture* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);

  bool init() override;
  virtual bool initWithFile(const std::string& file);
  virtual bool initWithTexture(Texture* texture);
  virtual bool initWithTexture(Texture* texture, const Rect& rect);
  virtual bool initWithSpriteFrame(SpriteFrame* frame);

  // Replace the picture; position, scale, visibility and children stay. The content size follows
  // the new picture.
  virtual void setTexture(const std::string& file);
  virtual void setTexture(Texture* texture);
  virtual void setTextureRect(const Rect& rect);
  void setSpriteFrame(SpriteFrame* frame);
  Texture* getTexture() const { return texture.get(); }
  const Rect& getTextureRect() const { return textureRect; }
  // The current frame (texture + rectangle), autoreleased; enough to build a copy.
  SpriteFrame* getSpriteFrame() const;

  void setFlippedX(bool flipped) { flippedX = flipped; }
  bool isFlippedX() const { return flippedX; }
  void setFlippedY(bool flipped) { flippedY = flipped; }
  bool isFlippedY() const { return flippedY; }

  void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;

 private:
  RefPtr<Texture> texture;
  Rect textureRect;
  bool flippedX = false;
  bool flippedY = false;
};

}  // namespace eng
