#pragma once

#include <string>

#include "foundation/widgets/FlipState.h"

namespace eng {
class Sprite;
}

// The turning machine shared by the two card buttons: starts a turn of a card sprite towards
// its back or its front from whatever state it is in. The card's owner keeps the state; the
// turn's actions run on the card, so they end with it.
class FlipTurn {
 public:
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
