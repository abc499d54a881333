#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Sprite;
}  // namespace eng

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
// A frame saved before (by this test or a game it ran) read back; empty when it cannot be read.
Shot load(const std::string& path);

// A rectangle of design points (y up) as window pixels of the current layout (y down), as
// left, top, right and bottom, clipped to the window.
struct PixelBox {
  int left, top, right, bottom;
};
PixelBox toPixels(const eng::Rect& designRect, const Shot& shot);

// Whether the shot shows the sprite's own picture where the sprite lies: of a grid of points
// inside the sprite, those where its picture is opaque and the shot reaches must in two cases of
// three hold the picture's colour (tinted by the sprite's colour). What lies over the sprite (a
// label, a number) spoils some points; a picture that is missing, covered, dimmed or drawn
// elsewhere spoils most. The message tells the picture, its box and the count either way.
::testing::AssertionResult showsItsPicture(const Shot& shot, const eng::Sprite* sprite);

}  // namespace shape
