#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

// The screen anchors: a frame of the visible size capped at 640 x 1136 and centred in the
// visible area, and nine anchors that return a point of that frame plus an offset. Every
// layout places its parts through them. One instance, created on first use, never deleted.
class ViewPoint {
 public:
  static ViewPoint* getInstance();

  static eng::Vec2 topLeft(float x, float y);
  static eng::Vec2 top(float x, float y);
  static eng::Vec2 topRight(float x, float y);
  static eng::Vec2 left(float x, float y);
  static eng::Vec2 center(float x, float y);
  static eng::Vec2 right(float x, float y);
  static eng::Vec2 bottomLeft(float x, float y);
  static eng::Vec2 bottom(float x, float y);
  static eng::Vec2 bottomRight(float x, float y);

  static eng::Size getVisibleSize();
  // A point named in "layout.plist": its anchor name and offset; (0, 0) when unknown.
  eng::Vec2 getLocation(std::string name, std::string extra);

  // Takes the director's visible size again. The game never needs it; tests and tools that
  // change the design resolution after the first use do.
  void reload();

  static constexpr float FRAME_WIDTH = 640.0f;
  static constexpr float FRAME_HEIGHT = 1136.0f;

 private:
  ViewPoint() = default;
  void init();

  eng::Size size{};
  eng::Vec2 offset{};
  eng::ValueMap layout;
};
