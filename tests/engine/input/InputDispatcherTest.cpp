// Dispatch order and swallowing of touches and keys through the scene graph.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/input/Event.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

using Phase = InputDispatcher::Phase;

// A scene with a page (z 1) and a dialog over it (z 2), each with a recording single-touch
// listener, plus one on the scene itself and an all-at-once listener on the scene.
class Screen : public InputFixture {
 protected:
  void SetUp() override {
    // Must come first, since scene() and dispatcher() are used from the next lines on.
    InputFixture::SetUp();
    page = addNode(scene(), 1);
    dialog = addNode(scene(), 2);
    // None of the three claims or swallows by default, so a touch passes all of them and reaches
    // the multi listener unless a test changes that.
    sceneListener = listen(scene(), "scene");
    pageListener = listen(page, "page");
    dialogListener = listen(dialog, "dialog");
    multi = MultiTouchListener::create();
    // Takes a phase name and returns the callback for it. Each call logs one line with all its ids
    // run together, so fingers 3 and 4 delivered in one call give multi:began:34, while two calls
    // would give two lines.
    auto record = [this](const char* phase) {
      return [this, phase](const std::vector<Touch*>& touches, Event*) {
        std::string ids;
        for (Touch* t : touches) ids += std::to_string(t->getId());
        log.push_back(std::string("multi:") + phase + ":" + ids);
      };
    };
    multi->onTouchesBegan = record("began");
    multi->onTouchesMoved = record("moved");
    multi->onTouchesEnded = record("ended");
    multi->onTouchesCancelled = record("cancelled");
    dispatcher()->addListener(multi, scene());
  }

 public:
  // Registers a recording listener on a node. The name prefixes its log lines and is also its key
  // in claims, so two listeners with one name would share their answer.
  TouchListener* listen(Node* node, std::string name, bool claim = false, bool swallow = false) {
    auto* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    claims[name] = claim;
    l->onTouchBegan = [this, name](Touch* t, Event* e) {
      log.push_back(name + ":began");
      EXPECT_EQ(e->getType(), Event::Type::Touch);
      // Looked up when the touch arrives, not when the listener is made, so a test can change the
      // answer after registering, or between two touches.
      return claims[name];
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
    dispatcher()->addListener(l, node);
    return l;
  }

  // One whole touch without movement; the Moved phase is still sent, so a claimant logs three
  // lines.
  void tap(int id = 0) {
    touch(Phase::Began, id);
    touch(Phase::Moved, id);
    touch(Phase::Ended, id);
  }
  // The point is fixed because the recording listeners never look at it; tests that care about
  // position call dispatchTouches themselves.
  void touch(Phase phase, int id = 0) {
    dispatcher()->dispatchTouches(phase, {{id, Vec2{100, 100}}});
  }

  Node* page = nullptr;
  Node* dialog = nullptr;
  TouchListener* sceneListener = nullptr;
  TouchListener* pageListener = nullptr;
  TouchListener* dialogListener = nullptr;
  MultiTouchListener* multi = nullptr;
  // Read by the callbacks at each began; a name that was never set counts as false, because
  // operator[] creates it so.
  std::map<std::string, bool> claims;
  std::vector<std::string> log;
};

struct OrderCase {
  // Also becomes the test's name, so it may hold only letters, digits and underscores and must be
  // unique.
  const char* name;
  // Runs after SetUp and before the tap. It gets the fixture from outside the class, which is why
  // the members it uses are public.
  std::function<void(Screen&)> arrange;
  std::vector<std::string> expected;  // for one tap: began, moved, ended
};

class DispatchOrder : public Screen, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DispatchOrder, OneTap) {
  GetParam().arrange(*this);
  tap();
  EXPECT_EQ(log, GetParam().expected);
}

// A single-touch listener that returns false from began hears nothing more of that touch, so the
// moves and the end go to the multi listener alone.
const std::vector<std::string> kNobodyClaims = {"dialog:began",  "page:began",    "scene:began",
                                                "multi:began:0", "multi:moved:0", "multi:ended:0"};

// Each case changes the default screen and lists the complete log of one tap with touch 0, so an
// extra or missing call fails as surely as a wrong order.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchOrder,
    ::testing::Values(
        OrderCase{"front_most_first_when_nobody_claims", [](Screen&) {}, kNobodyClaims},
        OrderCase{"dialog_claims_and_swallows",
                  [](Screen& s) {
                    // Claiming is what brings the dialog the later phases; swallowing is what
                    // keeps the touch from everyone behind it. The next case sets only the claim,
                    // and there the others still see the touch.
                    s.claims["dialog"] = true;
                    s.dialogListener->setSwallowTouches(true);
                  },
                  {"dialog:began", "dialog:moved", "dialog:ended"}},
        OrderCase{"claim_without_swallow_passes_on",
                  [](Screen& s) { s.claims["dialog"] = true; },
                  {"dialog:began", "page:began", "scene:began", "multi:began:0", "dialog:moved",
                   "multi:moved:0", "dialog:ended", "multi:ended:0"}},
        OrderCase{"page_claims_scene_and_multi_never_see_it",
                  [](Screen& s) {
                    // The dialog is in front, so it is still asked first and declines; swallowing
                    // works only on the listeners that come after the page.
                    s.claims["page"] = true;
                    s.pageListener->setSwallowTouches(true);
                  },
                  {"dialog:began", "page:began", "page:moved", "page:ended"}},
        OrderCase{"swallow_switched_on_inside_began",
                  [](Screen& s) {
                    s.claims["dialog"] = true;
                    auto* l = s.dialogListener;
                    // A copy taken before the member is replaced. The new callback calls it, and
                    // going through the member instead would make it call itself.
                    auto old = l->onTouchBegan;
                    l->onTouchBegan = [l, old](Touch* t, Event* e) {
                      // Nothing behind the dialog is logged, so the dispatcher has to read the
                      // flag after the callback returns, not before.
                      l->setSwallowTouches(true);
                      return old(t, e);
                    };
                  },
                  {"dialog:began", "dialog:moved", "dialog:ended"}},
        OrderCase{"paused_target_is_skipped",
                  [](Screen& s) {
                    s.claims["dialog"] = true;
                    s.dialogListener->setSwallowTouches(true);
                    // Pausing wins over claim and swallow: the dialog is never asked, so it cannot
                    // hold the touch back.
                    s.dispatcher()->pauseTarget(s.dialog);
                  },
                  {"page:began", "scene:began", "multi:began:0", "multi:moved:0", "multi:ended:0"}},
        OrderCase{"pausing_a_node_leaves_its_children",
                  [](Screen& s) {
                    // A child at z 0 is in front of its parent. It stays active and comes first,
                    // because pausing covers the named node only.
                    Node* child = s.addNode(s.dialog, 0);
                    s.listen(child, "child");
                    s.dispatcher()->pauseTarget(s.dialog);
                  },
                  {"child:began", "page:began", "scene:began", "multi:began:0", "multi:moved:0",
                   "multi:ended:0"}},
        OrderCase{"hidden_node_still_served",
                  [](Screen& s) {
                    s.claims["dialog"] = true;
                    s.dialogListener->setSwallowTouches(true);
                    // Visibility has no part in dispatch; a hidden node keeps claiming and
                    // swallowing until it is paused or removed.
                    s.dialog->setVisible(false);
                  },
                  {"dialog:began", "dialog:moved", "dialog:ended"}},
        OrderCase{"child_in_front_of_parent_unless_negative_z",
                  [](Screen& s) {
                    // Order is the reverse of drawing. A child with negative z lies behind the
                    // page and is asked after it, while the z 0 child lies in front and is asked
                    // before it.
                    s.listen(s.addNode(s.page, -1), "behind");
                    s.listen(s.addNode(s.page, 0), "front");
                  },
                  {"dialog:began", "front:began", "page:began", "behind:began", "scene:began",
                   "multi:began:0", "multi:moved:0", "multi:ended:0"}},
        OrderCase{"later_sibling_with_same_z_first_and_same_node_by_registration",
                  [](Screen& s) {
                    // Same z as the dialog but added later, so it lies in front.
                    s.listen(s.addNode(s.scene(), 2), "dialog2");
                    // Between listeners of one node there is no front or back, so the one
                    // registered first goes first.
                    s.listen(s.dialog, "dialog-second");
                  },
                  {"dialog2:began", "dialog:began", "dialog-second:began", "page:began",
                   "scene:began", "multi:began:0", "multi:moved:0", "multi:ended:0"}},
        OrderCase{"removed_during_own_began_still_swallows_that_touch",
                  [](Screen& s) {
                    auto* l = s.dialogListener;
                    l->setSwallowTouches(true);
                    l->onTouchBegan = [&s, l](Touch*, Event*) {
                      s.log.push_back("dialog:began");
                      // Removes the listener while its own callback is running. The true it then
                      // returns still stops this began from reaching the page, but no claim
                      // remains to receive the later phases.
                      s.dispatcher()->removeListener(l);
                      return true;
                    };
                  },
                  // The moves and the end belong to nobody now, so only the multi sees them.
                  {"dialog:began", "multi:moved:0", "multi:ended:0"}},
        OrderCase{"node_removing_itself_in_began",
                  [](Screen& s) {
                    auto* l = s.dialogListener;
                    l->setSwallowTouches(true);
                    Node* dialog = s.dialog;
                    l->onTouchBegan = [&s, dialog](Touch*, Event*) {
                      s.log.push_back("dialog:began");
                      // Takes the whole node out from inside its listener's callback, and must
                      // give the same log as removing just the listener.
                      dialog->removeFromParent();
                      return true;
                    };
                  },
                  {"dialog:began", "multi:moved:0", "multi:ended:0"}},
        OrderCase{
            "node_outside_the_scene_is_not_served",
            [](Screen& s) {
              // Holds the node through the removal, which might otherwise drop its last reference.
              // The autorelease hands this reference back at a later drain, so during the tap the
              // node is alive with its listener but outside the scene.
              s.dialog->retain();
              s.dialog->removeFromParent();
              s.dialog->autorelease();
            },
            {"page:began", "scene:began", "multi:began:0", "multi:moved:0", "multi:ended:0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, ListenerAddedDuringDispatchJoinsFromTheNextTouch) {
  TouchListener* late = nullptr;
  pageListener->onTouchBegan = [this, &late](Touch*, Event*) {
    log.push_back("page:began");
    // The guard matters because the page hears the second touch too, and would otherwise register
    // another listener then.
    if (!late) late = listen(dialog, "late");
    return false;
  };
  touch(Phase::Began, 0);
  touch(Phase::Ended, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:began"), 0);
  log.clear();
  touch(Phase::Began, 1);
  // The new listener shares the dialog's node and was registered later, so it follows dialog:began
  // at index 0.
  EXPECT_EQ(log[1], "late:began");
}

TEST_F(Screen, ListenerOfANodeThatEntersLaterBecomesActive) {
  Node* popup = Node::create();
  // Registered while the node has no parent: the listener is accepted but stays silent until the
  // node enters the scene.
  listen(popup, "popup");
  tap();
  EXPECT_EQ(std::count(log.begin(), log.end(), "popup:began"), 0);
  // With z 5 it lies in front of the dialog at z 2, so it has to be the first entry of the next
  // tap.
  scene()->addChild(popup, 5);
  log.clear();
  tap();
  EXPECT_EQ(log.front(), "popup:began");
}

TEST_F(Screen, ResumedTargetIsServedAgain) {
  dispatcher()->pauseTarget(dialog);
  tap();
  dispatcher()->resumeTarget(dialog);
  log.clear();
  tap();
  EXPECT_EQ(log.front(), "dialog:began");
}

TEST_F(Screen, ListenersEndWithTheirNode) {
  // The dialog has exactly one listener here, so the count must fall by one when the node goes.
  size_t before = dispatcher()->getListenerCount();
  dialog->removeFromParent();  // the scene held the last reference
  EXPECT_EQ(dispatcher()->getListenerCount(), before - 1);
  tap();
  EXPECT_EQ(log.front(), "page:began");
}

TEST_F(Screen, MultiTouchSeesOnlyUnswallowedFingers) {
  // The dialog takes fingers on its left half only.
  dialogListener->setSwallowTouches(true);
  // Finger 1 at x 100 is claimed and swallowed. Finger 2 at x 500 is declined and goes on to the
  // page, the scene and the multi listener.
  dialogListener->onTouchBegan = [this](Touch* t, Event*) {
    log.push_back("dialog:began:" + std::to_string(t->getId()));
    return t->getLocation().x < 320;
  };
  // Both fingers go in with one call. The single-touch listeners are asked finger by finger, and
  // the multi listener is called after that with what is left, here only finger 2.
  dispatcher()->dispatchTouches(Phase::Began, {{1, Vec2{100, 500}}, {2, Vec2{500, 500}}});
  dispatcher()->dispatchTouches(Phase::Moved, {{1, Vec2{110, 500}}, {2, Vec2{510, 520}}});
  dispatcher()->dispatchTouches(Phase::Ended, {{1, Vec2{110, 500}}, {2, Vec2{510, 520}}});
  std::vector<std::string> expected = {"dialog:began:1", "dialog:began:2", "page:began",
                                       "scene:began",    "multi:began:2",  "dialog:moved",
                                       "multi:moved:2",  "dialog:ended",   "multi:ended:2"};
  EXPECT_EQ(log, expected);
}

TEST_F(Screen, TwoFingersAtOnceReachTheMultiListenerTogether) {
  std::vector<Vec2> deltas;
  // Replaces the recording callback, so moves are no longer logged and the last log entry is still
  // the began line.
  multi->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) deltas.push_back(t->getDelta());
  };
  dispatcher()->dispatchTouches(Phase::Began, {{3, Vec2{10, 10}}, {4, Vec2{50, 50}}});
  dispatcher()->dispatchTouches(Phase::Moved, {{3, Vec2{15, 12}}, {4, Vec2{40, 50}}});
  EXPECT_EQ(log.back(), "multi:began:34");
  ASSERT_EQ(deltas.size(), 2u);
  // Delta is measured from the previous position: finger 3 goes from 10,10 to 15,12, giving 5 and
  // 2, and finger 4 from x 50 to 40, giving -10.
  EXPECT_FLOAT_EQ(deltas[0].x, 5);
  EXPECT_FLOAT_EQ(deltas[0].y, 2);
  EXPECT_FLOAT_EQ(deltas[1].x, -10);
}

TEST_F(Screen, CancelReachesClaimantsAndTheMultiListener) {
  claims["page"] = true;
  pageListener->setSwallowTouches(true);
  dispatcher()->dispatchTouches(Phase::Began, {{1, Vec2{1, 1}}});
  // Affects only touches that begin from now on. Touch 1 stays with the page, and touch 2 passes
  // it and reaches the multi listener.
  claims["page"] = false;
  dispatcher()->dispatchTouches(Phase::Began, {{2, Vec2{2, 2}}});
  log.clear();
  dispatcher()->cancelAllTouches();
  // Claimants are told first, then the multi listener, and that one only about touch 2, because
  // the page swallowed touch 1.
  EXPECT_EQ(log, (std::vector<std::string>{"page:cancelled", "multi:cancelled:2"}));
  EXPECT_TRUE(dispatcher()->getOpenTouchIds().empty());
  EXPECT_FALSE(pageListener->hasClaimed(1));
}

TEST_F(Screen, TouchLocationsStartPreviousAndDelta) {
  Vec2 start, previous, location;
  // Without a claim the dialog would get no moves and the three positions would stay unset.
  claims["dialog"] = true;
  dialogListener->onTouchMoved = [&](Touch* t, Event*) {
    // Each move overwrites the last one, so the checks see the second: start 10,20, previous 30,25
    // and location 35,40.
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    location = t->getLocation();
  };
  dispatcher()->dispatchTouches(Phase::Began, {{0, Vec2{10, 20}}});
  dispatcher()->dispatchTouches(Phase::Moved, {{0, Vec2{30, 25}}});
  dispatcher()->dispatchTouches(Phase::Moved, {{0, Vec2{35, 40}}});
  EXPECT_FLOAT_EQ(start.x, 10);
  EXPECT_FLOAT_EQ(previous.x, 30);
  EXPECT_FLOAT_EQ(location.y, 40);
}

TEST_F(Screen, ATouchThatBeginsAgainCancelsItsLostSelfFirst) {
  claims["page"] = true;
  touch(Phase::Began, 7);
  log.clear();
  // The same id begins again without having ended, so the page must hear the first touch cancelled
  // before the new one is offered.
  touch(Phase::Began, 7);
  EXPECT_EQ(log.front(), "page:cancelled");
  touch(Phase::Ended, 99);  // never began: ignored
}

TEST_F(Screen, KeysReachEveryKeyListenerFrontMostFirst) {
  std::vector<std::string> keys;
  auto keyListener = [&](Node* node, std::string name) {
    auto* l = KeyListener::create();
    // Only the release callback is set, so this also shows that a press is accepted when
    // onKeyPressed was left empty.
    l->onKeyReleased = [&keys, name](KeyCode code, Event* e) {
      EXPECT_EQ(e->getType(), Event::Type::Key);
      keys.push_back(name + ":" + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addListener(l, node);
  };
  keyListener(scene(), "scene");
  keyListener(dialog, "dialog");
  dispatcher()->dispatchKey(KeyCode::Back, true);
  EXPECT_TRUE(keys.empty());  // pressing alone does nothing
  dispatcher()->dispatchKey(KeyCode::Back, false);
  // Both hear the key, since keys are not swallowed. The dialog comes first although it was
  // registered second, so scene order decides here as well.
  EXPECT_EQ(keys, (std::vector<std::string>{"dialog:6", "scene:6"}));
  // The dialog is a child of the scene and still hears the key, because pausing does not reach
  // down to children.
  dispatcher()->pauseTarget(scene());
  keys.clear();
  dispatcher()->dispatchKey(KeyCode::Back, false);
  EXPECT_EQ(keys, (std::vector<std::string>{"dialog:6"}));
}

}  // namespace
}  // namespace eng
