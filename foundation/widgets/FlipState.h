#pragma once

// The six states of a card button that turns over by narrowing to nothing and widening again
// with its other picture.
enum FlipState : int {
  FRONT = 0,
  FRONT_CLOSING = 1,
  BACK_OPENING = 2,
  BACK = 3,
  BACK_CLOSING = 4,
  FRONT_OPENING = 5,
};
