/*
 * Looks for digits of on-screen numbers that another picture or text cuts into, or that leave a
 * given area. collect() walks the visible tree and sorts what it finds into digits and other
 * pictures, and opaqueBox() reduces a node to the world rectangle of its opaque pixels, so
 * transparent margins do not count. The two checks compare those rectangles and return one line of
 * text per fault; an empty list means none was found.
 */
#include "support/ScreenProbe.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "foundation/widgets/WidthVariableNumber.h"

namespace probe {
namespace {

// A pixel counts as drawn from half opacity up: soft edges of a glow do not hide a digit.
constexpr uint8_t kOpaque = 128;
// Overlaps thinner than this (in points) are anti-aliasing seams, not a covered digit.
constexpr float kSlack = 2.0f;

// The opaque pixels of a texture rectangle (texture pixels, y down), as a rectangle in the same
// space; empty when none is opaque.
eng::Rect opaquePixels(const eng::Texture* texture, const eng::Rect& rect) {
  // The limits start inside out, so the first opaque pixel sets all four; a maxX still at -1 means
  // there was none.
  int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
  const int x0 = static_cast<int>(rect.getMinX()), y0 = static_cast<int>(rect.getMinY());
  const int x1 = static_cast<int>(rect.getMaxX()), y1 = static_cast<int>(rect.getMaxY());
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (texture->getPixel(x, y).a < kOpaque) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return eng::Rect();
  // The limits are inclusive, hence the + 1: opaque columns 3 to 5 make a width of 5 + 1 - 3 = 3.
  return eng::Rect(static_cast<float>(minX), static_cast<float>(minY),
                   static_cast<float>(maxX + 1 - minX), static_cast<float>(maxY + 1 - minY));
}

bool isEmpty(const eng::Rect& r) {
  return r.size.width <= 0 || r.size.height <= 0;
}

eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
  const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles that only touch do not intersect: 0 to 10 against 10 to 20 gives x0 = x1 = 10,
  // which is empty.
  if (x1 <= x0 || y1 <= y0) return eng::Rect();
  return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool contains(const eng::Rect& outer, const eng::Rect& inner) {
  return outer.getMinX() <= inner.getMinX() && outer.getMaxX() >= inner.getMaxX() &&
         outer.getMinY() <= inner.getMinY() && outer.getMaxY() >= inner.getMaxY();
}

// A node counts as its own ancestor, since the climb starts at the node itself.
bool isAncestor(const eng::Node* maybe, const eng::Node* node) {
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    if (n == maybe) return true;
  }
  return false;
}

// One glyph of a number. The index is the glyph node's tag and the box is in world space, measured
// when collected, so neither box nor pointer may be used after the tree has changed.
struct Digit {
  const WidthVariableNumber* number;
  int index;
  eng::Rect box;
};

void walk(eng::Node* node, const std::function<void(eng::Node*)>& visit) {
  // An invisible node hides its whole subtree, so its children are not visited.
  if (node == nullptr || !node->isVisible()) return;
  visit(node);
  for (eng::Node* child : node->getChildren()) walk(child, visit);
}

// The glyphs of every shown number under root, and every other shown picture or text.
void collect(eng::Node* root, std::vector<Digit>& digits, std::vector<eng::Node*>& pictures) {
  walk(root, [&](eng::Node* node) {
    // walk() sees visibility only from root down; this also covers root's own ancestors and the
    // opacity. The return leaves just this node out, and its children are still visited.
    if (!isShown(node)) return;
    const eng::Node* parent = node->getParent();
    // A glyph is a sprite two levels below its number, with one node in between.
    const auto* number =
        parent != nullptr ? dynamic_cast<const WidthVariableNumber*>(parent->getParent()) : nullptr;
    if (number != nullptr && dynamic_cast<eng::Sprite*>(node) != nullptr) {
      const eng::Rect box = opaqueBox(node);
      // A glyph without opaque pixels is dropped, and it does not count as a picture either.
      if (!isEmpty(box)) digits.push_back({number, node->getTag(), box});
      return;
    }
    if (dynamic_cast<eng::Sprite*>(node) != nullptr || dynamic_cast<eng::Label*>(node) != nullptr) {
      pictures.push_back(node);
    }
  });
}

std::string describe(const eng::Node* node) {
  if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
    return "text \"" + label->getString() + "\"";
  }
  const std::string name = pictureName(node);
  return name.empty() ? "a picture-less sprite" : name;
}

std::string where(const eng::Rect& r) {
  std::ostringstream text;
  text << "(" << r.getMinX() << ", " << r.getMinY() << ") to (" << r.getMaxX() << ", "
       << r.getMaxY() << ")";
  return text.str();
}

eng::Rect numberBox(const std::vector<Digit>& digits, const WidthVariableNumber* number) {
  eng::Rect box;
  bool first = true;
  for (const Digit& d : digits) {
    if (d.number != number) continue;
    // The first box is taken as it is, because a union with the default rectangle could stretch
    // the result.
    box = first ? d.box : box.unionWithRect(d.box);
    first = false;
  }
  return box;
}

}  // namespace

// The node must not be null: the opacity is read from it after the climb.
bool isShown(const eng::Node* node) {
  for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return node->getDisplayedOpacity() > 0;
}

std::string pictureName(const eng::Node* node) {
  const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
  const eng::Texture* texture = sprite != nullptr ? sprite->getTexture() : nullptr;
  return texture == nullptr ? "" : std::filesystem::path(texture->getPath()).filename().string();
}

// Measures the opaque pixels in the texture, places them in node space and transforms the result
// to world space. Empty for a node that is neither sprite nor label, has no texture or shows no
// opaque pixel.
eng::Rect opaqueBox(const eng::Node* node) {
  const eng::Texture* texture = nullptr;
  eng::Rect rect;
  if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) {
    texture = sprite->getTexture();
    rect = sprite->getTextureRect();
  } else if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
    texture = label->getTexture();
    if (texture != nullptr) rect = eng::Rect(eng::Vec2(0, 0), texture->getContentSize());
  }
  if (texture == nullptr || isEmpty(rect)) return eng::Rect();
  const eng::Rect pixels = opaquePixels(texture, rect);
  if (isEmpty(pixels)) return eng::Rect();
  // Node space: a sprite's texture rectangle spans its content size, its top row at the top; a
  // label's text sits in its box by the label's alignment, at its own size.
  const eng::Size content = node->getContentSize();
  // A texture rectangle 40 wide on a node 80 wide gives kx = 2. The check for an empty rect above
  // rules out a division by zero.
  float kx = content.width / rect.size.width, ky = content.height / rect.size.height;
  eng::Vec2 offset(0, 0);
  if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
    // Text is not stretched to its box, only shifted. Left and bottom alignment keep offset 0;
    // centred text 41 wide in a box of 100 starts at floor(29.5) = 29.
    kx = ky = 1;
    if (label->getHorizontalAlignment() == eng::TextHAlignment::Center)
      offset.x = std::floor((content.width - rect.size.width) / 2);
    if (label->getHorizontalAlignment() == eng::TextHAlignment::Right)
      offset.x = content.width - rect.size.width;
    if (label->getVerticalAlignment() == eng::TextVAlignment::Top)
      offset.y = content.height - rect.size.height;
    if (label->getVerticalAlignment() == eng::TextVAlignment::Center)
      offset.y = std::floor((content.height - rect.size.height) / 2);
  }
  // Texture rows run down and node y runs up, so the bottom edge is measured from the rectangle's
  // end. With rows 0 to 20, opaque from 4 to 15 and ky = 1, the box starts at 20 - 15 = 5 and is
  // 11 high.
  const eng::Rect local(offset.x + (pixels.getMinX() - rect.getMinX()) * kx,
                        offset.y + (rect.getMaxY() - pixels.getMaxY()) * ky, pixels.size.width * kx,
                        pixels.size.height * ky);
  return node->getNodeToWorldTransform().apply(local);
}

// Digits are tested only against the other pictures and texts, never against digits of another
// number. A digit that meets two pictures gives two lines.
std::vector<std::string> coveredDigits(eng::Node* root) {
  std::vector<Digit> digits;
  std::vector<eng::Node*> pictures;
  collect(root, digits, pictures);
  std::vector<std::string> faults;
  for (const Digit& digit : digits) {
    const eng::Rect whole = numberBox(digits, digit.number);
    for (eng::Node* picture : pictures) {
      // A picture the number hangs under is its background.
      if (isAncestor(picture, digit.number)) continue;
      const eng::Rect box = opaqueBox(picture);
      // A picture around the whole number is taken as a backdrop too. For a number from x = 10 to
      // 50, one from 0 to 60 that also spans its height is passed over, while one from 40 to 60
      // goes on to the overlap test.
      if (isEmpty(box) || contains(box, whole)) continue;
      const eng::Rect overlap = intersection(box, digit.box);
      // The overlap must exceed the slack in both directions: 5 by 2 points is let through, 5 by 3
      // is reported.
      if (overlap.size.width <= kSlack || overlap.size.height <= kSlack) continue;
      std::ostringstream line;
      line << "digit " << digit.index << " of " << digit.number->getNum() << " at "
           << where(digit.box) << " meets " << describe(picture) << " at " << where(box);
      faults.push_back(line.str());
    }
  }
  return faults;
}

// The area is in world space, like the digit boxes.
std::vector<std::string> digitsOutside(eng::Node* root, const eng::Rect& area) {
  std::vector<Digit> digits;
  std::vector<eng::Node*> pictures;
  collect(root, digits, pictures);
  std::vector<std::string> faults;
  for (const Digit& digit : digits) {
    // No slack here: a digit may touch the area's edge, but half a point beyond it is a fault.
    if (contains(area, digit.box)) continue;
    std::ostringstream line;
    line << "digit " << digit.index << " of " << digit.number->getNum() << " at "
         << where(digit.box) << " leaves " << where(area);
    faults.push_back(line.str());
  }
  return faults;
}

}  // namespace probe
