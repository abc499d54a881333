#pragma once
// Where the cards of a difficulty picker lie on the screen, for checking that a tap anywhere on
// the card the player sees chooses that card.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Geometry.h"
#include "foundation/widgets/SelectFlipButton.h"

// The card's box in world coordinates.
inline eng::Rect worldBoxOf(SelectFlipButton* card) {
  const eng::Rect box = card->getRect();
  const eng::Vec2 low = card->convertToWorldSpace(box.origin);
  const eng::Vec2 high =
      card->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
  return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Its centre and points two points inside each of its corners, in this order: centre, lower
// left, lower right, upper left, upper right.
inline std::vector<eng::Vec2> pointsOn(SelectFlipButton* card) {
  const eng::Rect box = worldBoxOf(card);
  const float left = box.origin.x + 2;
  const float right = box.origin.x + box.size.width - 2;
  const float bottom = box.origin.y + 2;
  const float top = box.origin.y + box.size.height - 2;
  return {{(left + right) / 2, (bottom + top) / 2},
          {left, bottom},
          {right, bottom},
          {left, top},
          {right, top}};
}

// The area two cards share.
inline float sharedArea(SelectFlipButton* a, SelectFlipButton* b) {
  const eng::Rect boxA = worldBoxOf(a);
  const eng::Rect boxB = worldBoxOf(b);
  const float width = std::min(boxA.origin.x + boxA.size.width, boxB.origin.x + boxB.size.width) -
                      std::max(boxA.origin.x, boxB.origin.x);
  const float height =
      std::min(boxA.origin.y + boxA.size.height, boxB.origin.y + boxB.size.height) -
      std::max(boxA.origin.y, boxB.origin.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// The difficulty a tap on point `point` (an index into pointsOn) of the card of difficulty
// `card` chooses in a picker of `cardCount` cards: the card itself, except where a card drawn
// over it lies. In the five-card layout hell and god are drawn over the lower inner corners of
// easy and hard.
inline int cardSeenAt(int card, size_t point, size_t cardCount) {
  if (cardCount == 5 && card == 0 && point == 2) return 3;
  if (cardCount == 5 && card == 2 && point == 1) return 4;
  return card;
}
