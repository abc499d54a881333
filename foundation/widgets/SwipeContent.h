#pragma once

#include <functional>
#include <string>

// One page of a carousel, filled by the owner: the page's picture and what to do when the
// page comes to the centre (may be empty).
class SwipeContent {
 public:
  std::string image;
  std::function<void()> callback;
};
