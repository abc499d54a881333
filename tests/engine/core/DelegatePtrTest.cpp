/*
 * Checks that DelegatePtr reads as null once a delegate that is also a Ref has died, while it
 * keeps a plain delegate's address.
 */
#include <gtest/gtest.h>

#include "engine/core/DelegatePtr.h"
#include "engine/core/Ref.h"

namespace {

// A delegate interface as the widgets declare them: not a Ref itself.
class Delegate {
 public:
  virtual ~Delegate() = default;
};
class PlainDelegate : public Delegate {};
class NodeDelegate : public eng::Ref, public Delegate {};

TEST(DelegatePtr, ARefDelegateReadsAsGoneOnceItDiesAPlainOneStays) {
  PlainDelegate plain;
  eng::DelegatePtr<Delegate> ptr;
  EXPECT_EQ(ptr.get(), nullptr);
  ptr.reset(&plain);
  EXPECT_EQ(ptr.get(), &plain);

  auto* node = new NodeDelegate();
  ptr.reset(node);
  EXPECT_EQ(ptr.get(), static_cast<Delegate*>(node));
  // This drops the only reference and destroys the node; ptr held none of its own.
  node->release();
  EXPECT_EQ(ptr.get(), nullptr);

  ptr.reset(nullptr);
  EXPECT_EQ(ptr.get(), nullptr);
}

}  // namespace
