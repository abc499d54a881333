#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Reads a built screen the way a player's eye does: only what is shown (visible all the way up,
// not faded out), and each picture, text and digit by the box of its opaque pixels in world
// points rather than by its content size, so transparent margins of the art do not count.
namespace probe {

// The box of the opaque pixels of a sprite or label, in world points; empty when nothing of it
// is opaque or it has no picture.
eng::Rect opaqueBox(const eng::Node* node);

// Whether the node and every ancestor are visible and it is drawn with some opacity.
bool isShown(const eng::Node* node);

// One line for every digit of a shown digit-strip number under root that a picture or text
// overlaps: a caption, an icon or a window edge beside the number, never the window the number
// lies in (an ancestor of it, or a picture holding the whole number inside its box).
std::vector<std::string> coveredDigits(eng::Node* root);

// One line for every digit of a shown number under root whose box leaves the area.
std::vector<std::string> digitsOutside(eng::Node* root, const eng::Rect& area);

// The fault lines above as one text, so that a failed check prints them all ("" for none).
inline std::string lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

// The picture file a sprite shows, without its folder ("" for none).
std::string pictureName(const eng::Node* node);

}  // namespace probe
