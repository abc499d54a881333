/*
 * Shows a number as a row of sprites that share one strip texture, rebuilding the whole row at
 * each setNum. init must load the strip, measure its cells and create the holder before it calls
 * setNum, which uses all three. Each glyph is tagged with its place in the text, and setNumEffect
 * finds the new glyphs by those tags to lay a pop over them.
 */
#include "foundation/widgets/WidthVariableNumber.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "foundation/Common.h"
#include "foundation/widgets/ScaleEffect.h"

WidthVariableNumber* WidthVariableNumber::create(int number, const std::string& strip, float inset,
                                                 float kern, eng::Vec2 anchor) {
  return eng::createAutoreleased<WidthVariableNumber>(number, strip, inset, kern, anchor);
}

bool WidthVariableNumber::init(int value, const std::string& stripImage, float glyphInset,
                               float glyphKern, eng::Vec2 glyphAnchor) {
  if (!eng::Node::init()) return false;
  eng::Sprite* picture = eng::Sprite::create(stripImage);
  if (picture == nullptr || picture->getTexture() == nullptr) {
    eng::logf("WidthVariableNumber", "digit strip %s cannot be loaded", stripImage.c_str());
    return false;
  }
  // The sprite serves only to load and measure the strip; the texture is held here for cutting
  // later glyphs.
  strip = picture->getTexture();
  // Fractions are cut off: a strip 205 wide gives cells of 20.
  cellWidth = static_cast<int>(picture->getContentSize().width / 10);
  cellHeight = static_cast<int>(picture->getContentSize().height);
  inset = glyphInset;
  kern = glyphKern;
  anchor = glyphAnchor;
  number = value;
  setCascadeOpacityEnabled(true);
  glyphs = eng::Node::create();
  // The holder must cascade too, or an opacity set on the number would stop there and not reach
  // the glyphs.
  glyphs->setCascadeOpacityEnabled(true);
  addChild(glyphs);
  setNum(value);
  return true;
}

void WidthVariableNumber::setNum(int value) {
  number = value;
  // Pops live in the same holder, so those still running from an earlier setNumEffect go as well.
  glyphs->removeAllChildren();
  std::string text = Common::to_string(value);
  int length = static_cast<int>(text.size());
  float width = cellWidth - 2 * inset;

  float first = 0;  // the index of the glyph whose anchor sits on the origin
  bool aligned = true;
  if (anchor.x == 0.0f) {
    first = 0;
  } else if (anchor.x == 0.5f) {
    // Three digits give 1, the middle glyph; four give 1.5, the gap between the second and third.
    first = (length - 1) / 2.0f;
  } else if (anchor.x == 1.0f) {
    first = static_cast<float>(length - 1);
  } else {
    aligned = false;  // any other anchor piles every glyph on the origin
  }

  for (int i = 0; i < length; ++i) {
    int digit = text[i] - '0';
    // The strips have no minus sign: its cell stays blank rather than reading off the strip.
    if (digit < 0 || digit > 9) continue;
    eng::Sprite* glyph = eng::Sprite::createWithTexture(
        strip.get(),
        eng::Rect(digit * cellWidth + inset, 0, width, static_cast<float>(cellHeight)));
    if (glyph == nullptr) continue;
    glyph->setAnchorPoint(anchor);
    // With width 16 and kern 1 the step is 15, so three centred digits stand at -15, 0 and 15.
    glyph->setPosition(aligned ? (i - first) * (width - kern) : 0.0f, 0);
    glyph->setTag(i);
    glyphs->addChild(glyph);
  }
  setContentSize(eng::Size(static_cast<float>(length * cellWidth), static_cast<float>(cellHeight)));
}

int WidthVariableNumber::getNum() const {
  return number;
}

float WidthVariableNumber::getRowWidth() const {
  const int length = static_cast<int>(Common::to_string(number).size());
  const float width = cellWidth - 2 * inset;
  // Three such digits make 2 * 15 + 16 = 46; the last glyph counts in full because nothing
  // overlaps it.
  return (length - 1) * (width - kern) + width;
}

void WidthVariableNumber::setNumEffect(int value) {
  setNum(value);
  // By tag, as the pops join the same holder while this runs.
  int count = static_cast<int>(Common::to_string(value).size());
  for (int i = 0; i < count; ++i) {
    auto* glyph = dynamic_cast<eng::Sprite*>(glyphs->getChildByTag(i));
    // A blank minus cell has no glyph under its tag, so it gets no pop.
    if (glyph != nullptr)
      ScaleEffect::setScaleEffect(POP_TIME, glyph, eng::Vec2(0.5f, 0.5f), POP_SCALE);
  }
}
