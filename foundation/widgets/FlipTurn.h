#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "foundation/widgets/FlipState.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// The turning machine shared by the two card buttons: starts a turn of a card sprite towards
// its back or its front from whatever state it is in. The card's owner keeps the state; the
// turn's actions run on the card, so they end with it. Also makes the card and its touch box.
class FlipTurn {
 public:
  // The card sprite of a front picture, added to the owner, which takes the card's size;
  // null (logged under the owner's name) when the picture cannot be loaded.
  static eng::Sprite* addCard(eng::Node* owner, const std::string& front, const char* ownerName);
  // The owner's touch box: its size in whole pixels, centred on its origin.
  static eng::Rect cardRect(const eng::Size& size);

  // t: the time of one half-turn in that direction; ownerScaleX: the owner node's x scale.
  static void toBack(eng::Sprite* card, FlipState* state, const std::string& backImage, float t,
                     float ownerScaleX);
  static void toFront(eng::Sprite* card, FlipState* state, const std::string& frontImage, float t,
                      float ownerScaleX);

 private:
  struct Direction {
    FlipState start;    // at rest on the other side
    FlipState closing;  // the other picture narrowing
    FlipState opening;  // this picture widening
    FlipState rest;
    FlipState otherOpening;  // turning the other way, widening the other picture
    FlipState otherClosing;  // turning the other way, narrowing this picture
  };
  static void turn(const Direction& direction, eng::Sprite* card, FlipState* state,
                   const std::string& image, float t, float ownerScaleX);
};
