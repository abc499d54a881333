/*
 * Computes a capped, centred frame from the director's visible size and turns anchor-relative
 * coordinates into points of the visible area. The frame's size and offset are measured once, on
 * first use, and again only on reload(). The nine static anchors read them through the shared
 * instance, and getLocation() picks one of those anchors by the name found in the layout file. The
 * director therefore needs its final visible size before the first anchor is asked for.
 */
#include "foundation/ViewPoint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

ViewPoint* ViewPoint::getInstance() {
  // The static initialiser runs once, so init() must not call getInstance() or an anchor: that
  // would re-enter the initialisation still in progress.
  static ViewPoint* instance = [] {
    auto* viewPoint = new ViewPoint();
    viewPoint->init();
    return viewPoint;
  }();
  return instance;
}

void ViewPoint::reload() {
  // Reads the layout file again as well as the size. Points computed earlier keep their old
  // values, so anything already placed has to be placed again.
  init();
}

void ViewPoint::init() {
  eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  // Whole points, so that everything placed from the anchors lands on the pixel grid.
  offset.x = visible.width > FRAME_WIDTH ? static_cast<int>((visible.width - FRAME_WIDTH) / 2) : 0;
  // The offset is half the surplus, cut to a whole number, and zero when the screen is no larger
  // than the frame. A visible size of 768 x 1024 gives offset (64, 0) and a frame of 640 x 1024.
  offset.y =
      visible.height > FRAME_HEIGHT ? static_cast<int>((visible.height - FRAME_HEIGHT) / 2) : 0;
  layout = eng::FileUtils::getInstance()->getValueMapFromFile("layout.plist");
  // The fraction is dropped before the cap is applied: 375.5 becomes 375, and 700.5 becomes 640.
  size.width = std::min(static_cast<float>(static_cast<int>(visible.width)), FRAME_WIDTH);
  size.height = std::min(static_cast<float>(static_cast<int>(visible.height)), FRAME_HEIGHT);
  eng::logf("ViewPoint", "visibleSize = %f,%f", size.width, size.height);
}

namespace {

// The frame term first, then the offset, then the caller's x or y.
eng::Vec2 anchor(float fx, float fy, float x, float y) {
  return eng::Vec2{x + fx, y + fy};
}

}  // namespace

eng::Vec2 ViewPoint::topLeft(float x, float y) {
  ViewPoint* v = getInstance();
  // With y pointing up, the top edge is the frame height plus the offset, so a part below it needs
  // a negative y. On a 768 x 1024 screen topLeft(10, -20) gives (74, 1004).
  return anchor(v->offset.x, v->size.height + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::top(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width / 2 + v->offset.x, v->size.height + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::topRight(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width + v->offset.x, v->size.height + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::left(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->offset.x, v->size.height / 2 + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::center(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width / 2 + v->offset.x, v->size.height / 2 + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::right(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width + v->offset.x, v->size.height / 2 + v->offset.y, x, y);
}

eng::Vec2 ViewPoint::bottomLeft(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->offset.x, v->offset.y, x, y);
}

eng::Vec2 ViewPoint::bottom(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width / 2 + v->offset.x, v->offset.y, x, y);
}

eng::Vec2 ViewPoint::bottomRight(float x, float y) {
  ViewPoint* v = getInstance();
  return anchor(v->size.width + v->offset.x, v->offset.y, x, y);
}

eng::Size ViewPoint::getVisibleSize() {
  // This is the capped frame, not the director's visible size; on a larger screen the two differ
  // by the centring margins.
  return getInstance()->size;
}

eng::Vec2 ViewPoint::getLocation(std::string name, std::string extra) {
  auto entry = layout.find(name);
  if (entry == layout.end()) return eng::Vec2{0, 0};
  const eng::ValueMap& fields = entry->second.asValueMap();
  auto point = fields.find("point");
  auto x = fields.find("x");
  auto y = fields.find("y");
  // An entry lacking any of its three fields is treated like an unknown name. Callers cannot tell
  // this (0, 0) from a real point at the origin.
  if (point == fields.end() || x == fields.end() || y == fields.end()) return eng::Vec2{0, 0};
  std::string anchorName = point->second.asString();
  auto px = static_cast<float>(x->second.asInt());
  auto py = static_cast<float>(y->second.asInt());
  using Anchor = eng::Vec2 (*)(float, float);
  static const std::pair<const char*, Anchor> kAnchors[] = {
      {"topLeft", &topLeft},         {"top", &top},
      {"topRight", &topRight},       {"left", &left},
      {"center", &center},           {"right", &right},
      {"bottomLeft", &bottomLeft},   {"bottom", &bottom},
      {"bottomRight", &bottomRight},
  };
  for (const auto& [anchorWord, fn] : kAnchors) {
    // The stored numbers are offsets from the named anchor, not screen positions, so the result
    // follows the current frame. The words must match exactly, including case.
    if (anchorName == anchorWord) return fn(px, py);
  }
  return eng::Vec2{0, 0};
}
