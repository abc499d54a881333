#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

// A non-negative whole number drawn with glyphs cut from a digit strip (ten equal cells, 0 to
// 9, left to right). Glyphs are trimmed by an inset on both sides, overlap by a kern, and the
// row is aligned on the origin by the anchor's x (0 left, 0.5 centre, 1 right). The glyphs
// are children of a holder node (glyph i tagged i); the strip texture is shared by them.
class WidthVariableNumber : public eng::Node {
 public:
  // Null when the strip picture cannot be loaded.
  static WidthVariableNumber* create(int number, const std::string& strip, float inset, float kern,
                                     eng::Vec2 anchor);
  using eng::Node::init;
  bool init(int number, const std::string& strip, float inset, float kern, eng::Vec2 anchor);

  void setNum(int number);
  int getNum() const;
  // How wide the row of glyphs now shown is, from the first glyph's left edge to the last
  // one's right edge (the content size counts whole cells instead).
  float getRowWidth() const;
  // setNum, then a pop over every digit.
  void setNumEffect(int number);

  static constexpr float POP_TIME = 0.3f;
  static constexpr float POP_SCALE = 1.4f;

 private:
  int number = 0;
  eng::RefPtr<eng::Texture> strip;
  int cellWidth = 0;
  int cellHeight = 0;
  float inset = 0;
  float kern = 0;
  eng::Vec2 anchor;
  eng::Node* glyphs = nullptr;
};
