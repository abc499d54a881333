/*
 * Checks that DelegatePtr follows the lifetime of a delegate that is also a node, and just hands
 * back the pointer of a plain one.
 */
#include <gtest/gtest.h>

#include "engine/DelegatePtr.h"
#include "engine/EditBoxDelegate.h"
#include "engine/Node.h"

namespace {

class PlainDelegate : public eng::EditBoxDelegate {};
class NodeDelegate : public eng::Node, public eng::EditBoxDelegate {};

TEST(DelegatePtr, ARefDelegateReadsAsGoneOnceItDiesAPlainOneStays) {
  PlainDelegate plain;
  eng::DelegatePtr<eng::EditBoxDelegate> ptr;
  EXPECT_EQ(ptr.get(), nullptr);
  ptr.reset(&plain);
  EXPECT_EQ(ptr.get(), &plain);

  auto* node = new NodeDelegate();
  node->init();
  ptr.reset(node);
  EXPECT_EQ(ptr.get(), static_cast<eng::EditBoxDelegate*>(node));
  // This gives up the test's only reference, which destroys the node, so ptr must read null.
  node->release();
  EXPECT_EQ(ptr.get(), nullptr);

  ptr.reset(nullptr);
  EXPECT_EQ(ptr.get(), nullptr);
}

}  // namespace
