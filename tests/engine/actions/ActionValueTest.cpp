/*
 * Checks the values that actions give a node over time. A table runs each kind for 1 s and reads
 * one property at the start, half way and at the end; the easing formulas are then checked
 * directly, and two moves are run together. Each table case gets a reset director and a new scene
 * and node, so no value carries over to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

using eng::Node;
using eng::Vec2;

class ActionValue : public hvtest::EngineTest {};

// Each action lasts 1 s (60 frames). The probe reads one value of the node; it is checked right
// after the action starts, half way (frame 30), and at the end (frame 60).
struct Case {
  const char* name;
  // Runs before the action is started, so that actions working from the node's current value find
  // it in place: MoveBy by -40 from x 10 must end at -30.
  std::function<void(Node*)> prepare;
  std::function<eng::Action*()> make;
  std::function<float(Node*)> probe;
  float start, middle, end;
};

TEST_F(ActionValue, EveryKindAtStartMiddleAndEnd) {
  auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };
  auto x = [](Node* n) { return n->getPositionX(); };
  auto y = [](Node* n) { return n->getPositionY(); };
  auto scaleX = [](Node* n) { return n->getScaleX(); };
  auto scaleY = [](Node* n) { return n->getScaleY(); };
  auto red = [](Node* n) { return static_cast<float>(n->getColor().r); };
  auto rotation = [](Node* n) { return n->getRotation(); };
  auto none = [](Node*) {};
  auto transparent = [](Node* n) { n->setOpacity(0); };
  auto at10 = [](Node* n) { n->setPosition(10, 20); };
  // Half way t is 0.5, and 0.5^3 = 0.125 puts the eased move at 12.5 of its 100 points.
  const float easedIn = std::pow(0.5f, 3.0f) * 100;       // t^rate
  // The cube root of 0.5 is about 0.794, so this move is already near 79.4 at the same moment.
  const float easedOut = std::pow(0.5f, 1 / 3.0f) * 100;  // t^(1/rate)
  Case cases[] = {
      {"FadeIn", transparent, [] { return eng::FadeIn::create(1); }, opacity, 0, 128, 255},
      {"FadeOut", none, [] { return eng::FadeOut::create(1); }, opacity, 255, 128, 0},
      {"FadeTo from current", [](Node* n) { n->setOpacity(55); },
       [] { return eng::FadeTo::create(1, 155); }, opacity, 55, 105, 155},
      {"MoveTo", at10, [] { return eng::MoveTo::create(1, Vec2(110, 0)); }, x, 10, 60, 110},
      {"MoveTo y", at10, [] { return eng::MoveTo::create(1, Vec2(110, 0)); }, y, 20, 10, 0},
      {"MoveBy", at10, [] { return eng::MoveBy::create(1, Vec2(-40, 0)); }, x, 10, -10, -30},
      {"ScaleTo uniform", none, [] { return eng::ScaleTo::create(1, 3); }, scaleX, 1, 2, 3},
      {"ScaleTo x,y", none, [] { return eng::ScaleTo::create(1, 1, 0); }, scaleY, 1, 0.5f, 0},
      {"RotateBy", [](Node* n) { n->setRotation(30); },
       [] { return eng::RotateBy::create(1, 360); }, rotation, 30, 210, 390},
      {"TintTo", none, [] { return eng::TintTo::create(1, eng::Color3B(55, 0, 0)); }, red, 255, 155,
       55},
      {"EaseIn", none, [] { return eng::EaseIn::create(eng::MoveBy::create(1, Vec2(100, 0)), 3); },
       x, 0, easedIn, 100},
      {"EaseOut", none,
       [] { return eng::EaseOut::create(eng::MoveBy::create(1, Vec2(100, 0)), 3); }, x, 0, easedOut,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Director::getInstance()->reset();
    eng::Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    c.prepare(node);
    node->runAction(c.make());
    EXPECT_NEAR(c.probe(node), c.start, 1e-3);  // nothing moves before the first step
    stepFrames(30);
    // Opacity is a whole number and the exact middle of a full fade is 127.5, so the check leaves
    // about half a unit of room.
    EXPECT_NEAR(c.probe(node), c.middle, 0.51);
    // After 59 of the 60 frames the action must still be running; the last step both reaches the
    // end value and removes it.
    stepFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_NEAR(c.probe(node), c.end, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionValue, EasingFormulas) {
  struct Formula {
    float t, rate, in, out;
  } formulas[] = {
      {0, 2, 0, 0},
      {1, 2, 1, 1},
      {0.25f, 2, 0.0625f, 0.5f},
      {0.5f, 1.5f, std::pow(0.5f, 1.5f), std::pow(0.5f, 1 / 1.5f)},
      {0.5f, 1, 0.5f, 0.5f},
  };
  // For t 0.25 and rate 2, EaseIn gives 0.25^2 = 0.0625 and EaseOut 0.25^(1/2) = 0.5. The ends 0
  // and 1 map to themselves, and rate 1 changes nothing.
  for (const Formula& f : formulas) {
    EXPECT_NEAR(eng::EaseIn::ease(f.t, f.rate), f.in, 1e-6);
    EXPECT_NEAR(eng::EaseOut::ease(f.t, f.rate), f.out, 1e-6);
  }
}

TEST_F(ActionValue, MoveByKeepsOtherMotion) {
  eng::Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
  // Each move has to add to the position it finds. If both wrote their own start plus progress,
  // the later one would overwrite the other and one axis would stay at 0.
  node->runAction(eng::MoveBy::create(1, Vec2(0, 120)));
  stepFrames(60);
  EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 120, 1e-3);
}

}  // namespace
