/*
 * Pins down how long reference-counted objects live, from plain retain and release to the
 * autorelease pool, the factory and the holders built on top. Probes raise a local counter as they
 * die, so the tests compare a number with the deaths they expect. The pool is a shared instance,
 * so tests that put objects in it drain it before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace {

// Counts destructions so lifetimes can be checked without touching freed memory.
struct Probe : eng::Ref {
  explicit Probe(int* deaths = nullptr) : deaths(deaths) {}
  ~Probe() override {
    if (deaths) ++*deaths;
  }
  // Borrowed, so the counter has to outlive the probe; null means nobody is counting.
  int* deaths;
};

struct Made : eng::Ref {
  bool init(int value, bool succeed) {
    number = value;
    return succeed;
  }
  int number = 0;
};

TEST(Ref, CountsReferencesAndDiesAtZero) {
  int deaths = 0;
  Probe* p = new Probe(&deaths);
  EXPECT_EQ(p->referenceCount(), 1u);
  p->retain();
  EXPECT_EQ(p->referenceCount(), 2u);
  p->release();
  EXPECT_EQ(deaths, 0);
  p->release();
  EXPECT_EQ(deaths, 1);
}

TEST(Ref, AutoreleasePoolReleasesOnceAtDrain) {
  int deaths = 0;
  Probe* kept = new Probe(&deaths);
  Probe* dropped = new Probe(&deaths);
  kept->autorelease();
  dropped->autorelease();
  // Takes kept to 2, so the drain leaves it at 1 while dropped goes from 1 to 0 and dies.
  kept->retain();
  EXPECT_TRUE(eng::AutoreleasePool::getInstance()->contains(kept));
  eng::AutoreleasePool::getInstance()->drain();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->referenceCount(), 1u);
  eng::AutoreleasePool::getInstance()->drain();  // nothing left to release
  EXPECT_EQ(deaths, 1);
  kept->release();
  EXPECT_EQ(deaths, 2);
}

TEST(Ref, CreateAutoreleasedRunsInitAndDeletesOnFailure) {
  Made* made = eng::createAutoreleased<Made>(7, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->number, 7);
  EXPECT_TRUE(eng::AutoreleasePool::getInstance()->contains(made));
  EXPECT_EQ(eng::createAutoreleased<Made>(1, false), nullptr);
  eng::AutoreleasePool::getInstance()->drain();
}

TEST(RefPtrAndWeakRef, OwnershipAndExpiry) {
  int deaths = 0;
  eng::WeakRef<Probe> weak;
  {
    eng::RefPtr<Probe> strong(new Probe(&deaths));
    // The new probe starts at 1 and the RefPtr adds its own, making 2. Without this release the
    // probe would survive the block and deaths would stay 0.
    strong->release();  // the RefPtr now holds the only reference
    weak.reset(strong.get());
    eng::RefPtr<Probe> copy = strong;
    EXPECT_EQ(strong->referenceCount(), 2u);
    EXPECT_EQ(weak.get(), strong.get());
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_TRUE(weak.expired());
}

TEST(RefVector, RetainsWhileHeldAndReleasesOnErase) {
  int deaths = 0;
  std::vector<Probe*> probes;
  for (int i = 0; i < 4; ++i) {
    probes.push_back(new Probe(&deaths));
  }
  eng::RefVector<Probe> list;
  for (Probe* p : probes) {
    list.pushBack(p);
    p->release();  // the vector is now the owner
  }
  list.pushBack(nullptr);  // ignored
  ASSERT_EQ(list.size(), 4u);
  {
    eng::RefVector<Probe> copy = list;  // copies retain too
    EXPECT_EQ(probes[0]->referenceCount(), 2u);
  }
  EXPECT_EQ(probes[0]->referenceCount(), 1u);
  list.erase(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(list.eraseObject(probes[3]));
  EXPECT_TRUE(list.contains(probes[0]));
  EXPECT_EQ(deaths, 2);
  list.erase(99);  // out of range: ignored
  // The list held 0 and 2, so it is now 2, 0, 2 and owns two references to probes[2]. Clearing
  // must give back both before the count of deaths can reach 4.
  list.insert(0, probes[2]);
  EXPECT_EQ(list.at(0), probes[2]);
  EXPECT_EQ(list.at(5), nullptr);
  EXPECT_EQ(list.size(), 3u);
  list.clear();
  EXPECT_EQ(deaths, 4);
  EXPECT_TRUE(list.empty());
}

}  // namespace
