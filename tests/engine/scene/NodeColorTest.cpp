/*
 * Checks how opacity and tint pass down the tree: a node shows its own value times its parent's
 * displayed value over 255 when that parent cascades, and its own value otherwise. The value set
 * on the node itself stays as it was.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/scene/Node.h"

namespace {

using eng::Color3B;
using eng::Node;

class NodeColor : public hvtest::EngineTest {};

TEST_F(NodeColor, OpacityCascadesOnlyFromParentsThatCascade) {
  // Division is whole at each level. In the last row the middle shows 128 * 100 / 255 = 50, and
  // the leaf 200 * 50 / 255 = 39.
  struct Case {
    bool rootCascades, middleCascades;
    uint8_t leafDisplayed;
  } cases[] = {
      {false, false, 200},
      {false, true, 200 * 128 / 255},  // the middle's own 128 reaches the leaf
      {true, false, 200},              // the middle does not pass the root's fade on
      {true, true, 200 * (128 * 100 / 255) / 255},
  };
  for (const Case& c : cases) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setOpacity(100);
    middle->setOpacity(128);
    leaf->setOpacity(200);
    // Switched after the opacities are set, so the switch itself has to reach the displayed values
    // below.
    root->setCascadeOpacityEnabled(c.rootCascades);
    middle->setCascadeOpacityEnabled(c.middleCascades);
    EXPECT_EQ(leaf->getDisplayedOpacity(), c.leafDisplayed) << c.rootCascades << c.middleCascades;
    EXPECT_EQ(leaf->getOpacity(), 200);
  }
}

TEST_F(NodeColor, TintMultipliesWhenCascading) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setColor(Color3B(255, 128, 0));
  child->setColor(Color3B(128, 255, 255));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 255, 255));
  parent->setCascadeColorEnabled(true);
  // Per channel: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128, 255 * 0 / 255 = 0.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
}

}  // namespace
