/*
 * Gives a node a picture and draws it. The initWith methods and the setters all end in
 * setTextureRect, which sets the source rectangle and the content size together. draw stretches
 * that rectangle over the current content size, so a content size changed afterwards scales the
 * picture without changing which part is shown.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

Rect fullRect(const Texture* texture) {
  if (!texture) return Rect::ZERO;
  return Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
              static_cast<float>(texture->getPixelsHigh()));
}

}  // namespace

Sprite::Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
  return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
  Sprite* sprite = createAutoreleased<Sprite>();
  if (sprite) sprite->initWithFile(file);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* sprite = createAutoreleased<Sprite>();
  if (sprite) sprite->initWithTexture(texture);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
  Sprite* sprite = createAutoreleased<Sprite>();
  if (sprite) sprite->initWithTexture(texture, rect);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = createAutoreleased<Sprite>();
  if (sprite) sprite->initWithSpriteFrame(frame);
  return sprite;
}

bool Sprite::init() {
  return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
  // A missing picture leaves an empty sprite; the cache has logged the name.
  setTexture(file);
  return true;
}

bool Sprite::initWithTexture(Texture* value) {
  return initWithTexture(value, fullRect(value));
}

bool Sprite::initWithTexture(Texture* value, const Rect& rect) {
  texture = value;
  // Without a texture only the size matters: a rect at (10, 20) of 30 x 40 becomes (0, 0) with 30
  // x 40.
  setTextureRect(value ? rect : Rect(0, 0, rect.size.width, rect.size.height));
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  // A null frame clears the picture and shrinks the sprite to 0 x 0, which draw skips.
  if (!frame) return initWithTexture(nullptr, Rect::ZERO);
  return initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(const std::string& file) {
  setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture* value) {
  texture = value;
  // Selects the whole new texture, so a smaller rectangle chosen earlier is lost; set it again
  // after this call.
  setTextureRect(fullRect(value));
}

void Sprite::setTextureRect(const Rect& rect) {
  textureRect = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // The init method is virtual and doubles as the setter, so a subclass override also runs on each
  // later frame change.
  initWithSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
  return SpriteFrame::create(texture.get(), textureRect);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t shownOpacity,
                  const Color3B& shownColor) {
  const Size& size = getContentSize();
  if (shownOpacity == 0 || size.width <= 0 || size.height <= 0) return;
  Rect quad(0, 0, size.width, size.height);
  Color4B tint(shownColor, shownOpacity);
  if (texture) {
    renderer->drawQuad(texture.get(), textureRect, quad, toWorld, tint, flippedX, flippedY);
  } else {
    // Flipping would not show on a single colour, so the flags are not passed.
    renderer->drawSolidRect(quad, toWorld, tint);
  }
}

}  // namespace eng
