/*
 * Pins down the edge rules of Rect with small tables, and the order in which AffineTransform
 * combines steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace {

using eng::Rect;
using eng::Vec2;

TEST(Rect, ContainsPointCountsEdges) {
  // Position then size: the rectangle runs from 10 to 40 and from 20 to 60, so (40, 60) is its far
  // corner and still inside.
  const Rect r(10, 20, 30, 40);
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},      {{40, 60}, true},     {{25, 40}, true},     {{9.99f, 30}, false},
      {{40.01f, 30}, false}, {{20, 19.9f}, false}, {{20, 60.1f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(Rect, IntersectsWhenEdgesTouch) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    Rect other;
    bool meets;
  } cases[] = {
      {Rect(10, 0, 5, 5), true},     {Rect(0, 10, 5, 5), true}, {Rect(-5, -5, 5, 5), true},
      {Rect(10.1f, 0, 5, 5), false}, {Rect(2, 2, 2, 2), true},  {Rect(0, -6, 10, 5), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.intersectsRect(c.other), c.meets);
    // Meeting must not depend on which rectangle is asked.
    EXPECT_EQ(c.other.intersectsRect(r), c.meets);
  }
  EXPECT_FLOAT_EQ(r.getMidX(), 5);
  EXPECT_FLOAT_EQ(r.getMaxY(), 10);
}

TEST(AffineTransform, ConcatAndInverseRoundTrip) {
  eng::AffineTransform t =
      eng::AffineTransform::translation(5, -3).concat(eng::AffineTransform::scaling(2, 4));
  // The scaling acts first: (1, 1) becomes (2, 4), then (7, 1). The other order would give (12,
  // -8).
  Vec2 p = t.apply(Vec2(1, 1));
  EXPECT_FLOAT_EQ(p.x, 7);
  EXPECT_FLOAT_EQ(p.y, 1);
  Vec2 back = t.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
}

}  // namespace
