#pragma once
// The message dialog of the result screen: one line of text per message, stacked in the middle
// of a window over a darkened screen; any touch closes it and goes no further. Its nodes belong to
// its scene graph.

#include <string>
#include <vector>

#include "foundation/ModalLayer.h"

class DialogLayer : public ModalLayer {
 public:
  static DialogLayer* create(const std::vector<std::string>& lines);

  using ModalLayer::init;
  bool init(const std::vector<std::string>& lines);
  void back() override;

  // Space between two lines, in points.
  static constexpr float LINE_GAP = 8.0f;
  static constexpr float FONT_SIZE = 24.0f;
};
