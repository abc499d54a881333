/*
 * Checks the node tree: the order of children, lookup, refused links, and what leaving the tree
 * does to a node's work and lifetime. Removal with cleanup ends the actions, schedules and
 * callbacks of the whole subtree, while removal without it only pauses them until the node is
 * added again. Nodes start out owned by the autorelease pool and then by their parent, so several
 * cases drain the pool by hand to leave the tree as the sole owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestActions.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

namespace {

using eng::Node;

class NodeTree : public hvtest::EngineTest {};

std::vector<std::string> childNames(const Node* parent) {
  std::vector<std::string> names;
  for (const Node* child : parent->getChildren()) names.push_back(child->getName());
  return names;
}

// The node belongs to the pool until a parent takes it, so it has to be added before the pool next
// drains.
Node* named(const std::string& name) {
  Node* node = Node::create();
  node->setName(name);
  return node;
}

TEST_F(NodeTree, ChildrenSortByZWithInsertionTies) {
  Node* parent = Node::create();
  parent->addChild(named("a"), 1);
  parent->addChild(named("b"), 0);
  parent->addChild(named("c"), 1);
  parent->addChild(named("d"), -1);
  parent->addChild(named("e"), 0);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  // A changed z-order puts the node last among its new equals; the same z leaves it alone.
  parent->getChildByName("a")->setLocalZOrder(0);
  parent->getChildByName("b")->setLocalZOrder(0);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  parent->getChildByName("b")->setLocalZOrder(1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
  std::vector<std::string> walked;
  parent->walkInDrawOrder([&](Node* n) { walked.push_back(n->getName()); });
  // Children below zero come before their parent (named "").
  EXPECT_EQ(walked, (std::vector<std::string>{"d", "", "e", "a", "c", "b"}));
}

TEST_F(NodeTree, TagsNamesAndLookupAmongDirectChildren) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandChild = Node::create();
  EXPECT_EQ(child->getTag(), Node::INVALID_TAG);
  parent->addChild(child, 0, 3);
  child->addChild(grandChild, 0, "deep");
  EXPECT_EQ(parent->getChildByTag(3), child);
  EXPECT_EQ(parent->getChildByTag(0), nullptr);
  // Lookup stops at direct children; the grandchild is found through its own parent.
  EXPECT_EQ(parent->getChildByName("deep"), nullptr);
  EXPECT_EQ(child->getChildByName("deep"), grandChild);
}

TEST_F(NodeTree, RefusesSecondParentAndCycles) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->addChild(b);
  c->addChild(b);  // already has a parent
  b->addChild(a);  // would make a cycle
  a->addChild(nullptr);
  // Refused calls leave the tree as it was: b stays under a, c gains no child and a stays a root.
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(c->getChildrenCount(), 0u);
  EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTree, RemovalWithCleanupStopsSubtreeAndRunsCleanupCallbacks) {
  eng::Scene* scene = runScene();
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  child->runAction(hvtest::EndlessAction::create());
  child->schedule([](float) {}, "tick");
  child->scheduleUpdate();
  int cleaned = 0;
  child->addCleanupCallback([&] { ++cleaned; });
  // Adds 100 so that the total tells the callbacks apart: 1 means the kept one ran once, 101 that
  // the removed one ran as well.
  int removedId = child->addCleanupCallback([&] { cleaned += 100; });
  child->removeCleanupCallback(removedId);
  EXPECT_TRUE(child->isRunning());
  // The parent is what gets removed, so the child's work ends only if cleanup goes down the
  // subtree.
  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  EXPECT_FALSE(child->isUpdateScheduled());
  EXPECT_EQ(cleaned, 1);
}

TEST_F(NodeTree, RemovalWithoutCleanupPausesAndReaddingResumes) {
  eng::Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  // Moves the node one point a frame, so its position counts the frames in which the action ran.
  node->runAction(hvtest::SlideAction::create(1, 60));
  stepFrames(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  // Removal drops the parent's reference, and the frames stepped while the node is detached drain
  // the pool, so this reference keeps it alive until the scene holds it again.
  node->retain();
  node->removeFromParentAndCleanup(false);
  stepFrames(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10);
  scene->addChild(node);
  node->release();
  stepFrames(10);
  // 20 and not 30: the ten frames spent outside the tree did not count, and the slide went on from
  // where it had stopped.
  EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

TEST_F(NodeTree, RemoveAllChildrenReleasesThem) {
  Node* parent = Node::create();
  // No parent owns this node, so it needs a reference of its own to outlive the drain.
  parent->retain();
  eng::WeakRef<Node> child(Node::create());
  parent->addChild(child.get());
  // Takes away the pool's reference to the child, so that the parent's is the last and removal
  // frees the child at once.
  eng::AutoreleasePool::getInstance()->drain();
  ASSERT_NE(child.get(), nullptr);
  parent->removeAllChildren();
  EXPECT_EQ(child.get(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  parent->release();
}

// A node removing itself, or its parent, from inside its own callbacks stays alive until the
// callback returns; afterwards it is gone.
TEST_F(NodeTree, SelfRemovalInsideCallbacks) {
  // Crosses the three kinds of callback with the two things that can be removed from inside them.
  struct Case {
    const char* name;
    bool removeParent;
    int kind;  // 0 action callback, 1 custom schedule, 2 node update
  } cases[] = {
      {"action/self", false, 0},    {"action/parent", true, 0}, {"schedule/self", false, 1},
      {"schedule/parent", true, 1}, {"update/self", false, 2},  {"update/parent", true, 2},
  };
  struct Updating : Node {
    std::function<void()> onUpdate;
    void update(float) override { onUpdate(); }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Director::getInstance()->reset();
    eng::Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    Updating* node = eng::createAutoreleased<Updating>();
    holder->addChild(node);
    eng::WeakRef<Node> weakNode(node);
    eng::WeakRef<Node> weakHolder(holder);
    int ranAfterRemoval = 0;
    // Copies of this lambda are kept by the node's action or schedule and refer to locals of this
    // pass of the loop, so the frame has to be stepped within the same pass.
    auto remove = [&, node] {
      if (c.removeParent) {
        // Takes the holder out of the scene with the node still in it, so both lose their last
        // owner in the tree.
        node->getParent()->removeFromParent();
      } else {
        node->removeFromParent();
      }
      // Still usable here.
      node->setPosition(1, 2);
      // Writes and reads the node after its removal; the count also shows that the callback ran
      // exactly once.
      ranAfterRemoval += node->getPositionX() == 1 ? 1 : 0;
    };
    // Set for each kind, but called only in the rows that schedule the node's update.
    node->onUpdate = remove;
    if (c.kind == 0) node->runAction(hvtest::CallAction::create(remove));
    if (c.kind == 1) node->schedule([remove](float) { remove(); }, "die");
    if (c.kind == 2) node->scheduleUpdate();
    // Without this drain the pool would still own the node during the frame, and the case would
    // not show that the node is kept alive while its own callback runs.
    eng::AutoreleasePool::getInstance()->drain();
    stepFrames(1);
    EXPECT_EQ(ranAfterRemoval, 1);
    EXPECT_EQ(weakNode.get(), nullptr);
    // The holder outlives the frame just in the rows where the node removed itself.
    EXPECT_EQ(weakHolder.get() != nullptr, !c.removeParent);
  }
}

}  // namespace
