#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

// Other window shapes for the scene tests, and reading back what was drawn on them.
namespace shape {

// The window shapes the game is laid out for, as pixel sizes: 9:16, 9:19.5, 9:20, 3:4, 2:3.
struct Window {
  const char* name;
  eng::Size pixels;
};
const std::vector<Window>& windows();

// Lays the game out for a window of that pixel size, as the launch does (design resolution by
// the height-to-width ratio, screen anchors retaken).
void useWindow(eng::Size pixels);

// A saved frame, RGBA, row 0 at the top.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};
// Draws the running scene now and reads it back; an empty shot when that failed.
Shot take(const std::string& path);

// A rectangle of design points (y up) as window pixels of the current layout (y down), as
// left, top, right and bottom, clipped to the window.
struct PixelBox {
  int left, top, right, bottom;
};
PixelBox toPixels(const eng::Rect& designRect, const Shot& shot);

}  // namespace shape
