/*
 * Checks where a node's local points land, first in its parent and then in the world through a
 * chain of ancestors, and how the way back undoes it. The anchor, a fraction of the content size,
 * is the point that sits at the node's position and about which it scales and turns. The bounding
 * box is then taken from the transformed node in its parent's space.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::Node;
using eng::Vec2;

class NodeTransform : public hvtest::EngineTest {};

// Allows 0.001 of error, since turned points come from float arithmetic.
void expectNear(const Vec2& got, const Vec2& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

TEST_F(NodeTransform, DefaultAnchors) {
  EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(eng::Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// A 100 x 50 node: where its local corner (0, 0) and its centre (50, 25) land in the parent.
TEST_F(NodeTransform, AnchorScaleRotationInParentSpace) {
  // Offsets from the anchor are scaled first, then turned clockwise, (x, y) to (y, -x), then moved
  // to (200, 300). In the last row the anchor is local (100, 0), so the corner is at (-100, 0),
  // scaled (-200, 0), turned (0, 200), and lands at (200, 500). Turning before scaling would give
  // (200, 400).
  struct Case {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Vec2 corner, centre;
  } cases[] = {
      {"plain", {0, 0}, 1, 1, 0, {200, 300}, {250, 325}},
      {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275}, {200, 300}},
      {"scaled", {0.5f, 0.5f}, 2, 3, 0, {100, 225}, {200, 300}},
      // Clockwise with y up: the corner at (-50, -25) from the centre turns to (-25, 50).
      {"turned 90", {0.5f, 0.5f}, 1, 1, 90, {175, 350}, {200, 300}},
      {"turned 180", {0, 0}, 1, 1, 180, {200, 300}, {150, 275}},
      {"scaled and turned", {1, 0}, 2, 1, 90, {200, 500}, {225, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Node::create();
    node->setContentSize(eng::Size(100, 50));
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setPosition(200, 300);
    eng::AffineTransform t = node->getNodeToParentTransform();
    expectNear(t.apply(Vec2(0, 0)), c.corner);
    expectNear(t.apply(Vec2(50, 25)), c.centre);
  }
}

TEST_F(NodeTransform, ConversionThroughEveryAncestor) {
  Node* root = Node::create();
  Node* middle = Node::create();
  Node* leaf = Node::create();
  root->setPosition(10, 20);
  root->setScale(2);
  middle->setPosition(5, 5);
  middle->setRotation(90);
  leaf->setContentSize(eng::Size(10, 10));
  leaf->setAnchorPoint(Vec2(0.5f, 0.5f));
  leaf->setPosition(3, 0);
  root->addChild(middle);
  middle->addChild(leaf);
  // leaf (5,5) is its anchor -> middle (3,0) -> turned clockwise: (0,-3) -> root (5,2)
  // -> scaled and moved: (20, 24).
  expectNear(leaf->convertToWorldSpace(Vec2(5, 5)), Vec2(20, 24));
  expectNear(leaf->convertToNodeSpace(Vec2(20, 24)), Vec2(5, 5));
  // The AR forms measure from the anchor, here local (5, 5), and not from the lower left corner.
  expectNear(leaf->convertToNodeSpaceAR(Vec2(20, 24)), Vec2(0, 0));
  expectNear(leaf->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(20, 24));
  // The round trip has to hold for points outside the leaf's 10 x 10 box too.
  for (Vec2 p : {Vec2(0, 0), Vec2(-7.5f, 3), Vec2(100, -40)}) {
    expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p);
  }
}

TEST_F(NodeTransform, BoundingBoxInParentSpace) {
  Node* node = Node::create();
  node->setContentSize(eng::Size(40, 20));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(100, 100);
  node->setScale(2);
  // 40 x 20 doubled is 80 x 40 about (100, 100), so x runs from 60 to 140 and y from 80 to 120.
  eng::Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.getMinX(), 60, 1e-4);
  EXPECT_NEAR(box.getMinY(), 80, 1e-4);
  EXPECT_NEAR(box.size.width, 80, 1e-4);
  EXPECT_NEAR(box.size.height, 40, 1e-4);
  // The box stays parallel to the parent's axes, so a quarter turn swaps its width and height.
  node->setRotation(90);
  box = node->getBoundingBox();
  EXPECT_NEAR(box.size.width, 40, 1e-3);
  EXPECT_NEAR(box.size.height, 80, 1e-3);
}

}  // namespace
