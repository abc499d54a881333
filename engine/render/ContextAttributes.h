// Bit depths asked of the window's drawing context before the window exists.
#pragma once

namespace eng {

struct ContextAttributes {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

}  // namespace eng
