// Menu items: press, drag out and back, release; the toggle; disabled and hidden items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/scene/Node.h"
#include "engine/input/TouchListener.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

using Phase = InputDispatcher::Phase;

// A 100 x 50 picture stand-in.
Node* picture() {
  // The 100 x 50 size fixes the hit area worked out for the items: half of it, 50 and 25, lies on
  // each side of an item's centre.
  Node* n = Node::create();
  n->setContentSize(Size{100, 50});
  return n;
}

// One menu at the scene's origin with an item centred on (200, 300), so it covers
// x 150..250, y 275..325; a recording listener on the scene sits behind it.
class MenuFixture : public InputFixture {
 protected:
  // The base set-up comes first because the scene and dispatcher it provides are used below. The
  // menu sits at (0, 0), so an item's position inside it is also its position in the scene.
  void SetUp() override {
    InputFixture::SetUp();
    normal = picture();
    pressed = picture();
    // The lambda reads item through this when a tap arrives, not now, so it sees the pointer
    // assigned by this very statement.
    item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) {
      EXPECT_EQ(sender, item);
      activations.push_back("item");
    });
    item->setPosition(200, 300);
    menu = Menu::create({item});
    menu->setPosition(0, 0);
    scene()->addChild(menu, 1);
    auto* behind = TouchListener::create();
    // Counts the touch and returns false, so it claims nothing. A rising count therefore means
    // that the menu in front let a touch-down through.
    behind->onTouchBegan = [this](Touch*, Event*) {
      ++behindBegan;
      return false;
    };
    dispatcher()->addListener(behind, scene());
  }

  // The three helpers use touch id 0, so a press, its moves and its release belong to one finger.
  void press(Vec2 at) { dispatcher()->dispatchTouches(Phase::Began, {{0, at}}); }
  void move(Vec2 to) { dispatcher()->dispatchTouches(Phase::Moved, {{0, to}}); }
  void release(Vec2 at) { dispatcher()->dispatchTouches(Phase::Ended, {{0, at}}); }

  Node* normal = nullptr;
  Node* pressed = nullptr;
  MenuItemSprite* item = nullptr;
  Menu* menu = nullptr;
  std::vector<std::string> activations;
  int behindBegan = 0;
};

struct PressCase {
  const char* name;
  // The last entry is the release or cancel that is dispatched after the held picture has been
  // checked; the entries before it lead up to that moment. There must be at least one, because the
  // test reads path.back().
  std::vector<std::pair<Phase, Vec2>> path;
  bool activated;
  bool heldPictureAtEnd;  // before the release
};

class MenuPress : public MenuFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MenuPress, Path) {
  const auto& c = GetParam();
  // Stops one entry short so that the picture can be checked while the finger is still down.
  // Writing i + 1 < size instead of i < size - 1 avoids unsigned wrap-around on an empty path.
  for (size_t i = 0; i + 1 < c.path.size(); ++i) {
    dispatcher()->dispatchTouches(c.path[i].first, {{0, c.path[i].second}});
  }
  // Comparing two booleans checks both directions: the pressed picture must show when it is
  // expected and must not show when it isn't.
  EXPECT_EQ(item->getShownImage() == pressed, c.heldPictureAtEnd);
  dispatcher()->dispatchTouches(c.path.back().first, {{0, c.path.back().second}});
  EXPECT_EQ(activations.size(), c.activated ? 1u : 0u);
  // However the touch ends, by release inside, release outside or cancel, the normal picture has
  // to be back.
  EXPECT_EQ(item->getShownImage(), normal);
}

const Vec2 kOn{200, 300};
// The top right corner of the item: 200 + 100 / 2 = 250 and 300 + 50 / 2 = 325. A tap here must
// still count, so the border belongs to the item.
const Vec2 kEdge{250, 325};
const Vec2 kOff{400, 300};

// An item reacts only to a touch that began on it: sliding back on after leaving activates it,
// sliding on from outside does not. In the cancelled case the pressed picture shows up to the end,
// yet nothing is activated. The names become test name suffixes, so they must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPress,
    ::testing::Values(
        PressCase{"tap", {{Phase::Began, kOn}, {Phase::Ended, kOn}}, true, true},
        PressCase{"tap_on_the_edge", {{Phase::Began, kEdge}, {Phase::Ended, kEdge}}, true, true},
        PressCase{"drag_out_and_release",
                  {{Phase::Began, kOn}, {Phase::Moved, kOff}, {Phase::Ended, kOff}},
                  false,
                  false},
        PressCase{
            "drag_out_and_back",
            {{Phase::Began, kOn}, {Phase::Moved, kOff}, {Phase::Moved, kOn}, {Phase::Ended, kOn}},
            true,
            true},
        PressCase{"press_outside_and_slide_on",
                  {{Phase::Began, kOff}, {Phase::Moved, kOn}, {Phase::Ended, kOn}},
                  false,
                  false},
        PressCase{"cancelled", {{Phase::Began, kOn}, {Phase::Cancelled, kOn}}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first tap lands on the item and must not reach the listener behind; the second lands beside
// it and must, which takes the count from 0 to 1.
TEST_F(MenuFixture, SwallowsOnlyTouchesOnItems) {
  press(kOn);
  release(kOn);
  EXPECT_EQ(behindBegan, 0);
  press(kOff);
  release(kOff);
  EXPECT_EQ(behindBegan, 1);
}

TEST_F(MenuFixture, DisabledItemIgnoresTapsAndKeepsItsPicture) {
  item->setEnabled(false);
  press(kOn);
  EXPECT_EQ(item->getShownImage(), normal);
  release(kOn);
  EXPECT_TRUE(activations.empty());
  EXPECT_EQ(behindBegan, 1);  // not swallowed either
}

TEST_F(MenuFixture, HiddenMenuOrHiddenParentTakesNoTaps) {
  Node* window = Node::create();
  // Order 2 puts the window in front of the fixture's menu, which has order 1, so its item would
  // be the first to get the tap if it were visible.
  scene()->addChild(window, 2);
  Node* hiddenItemPicture = picture();
  auto* other = MenuItemSprite::create(hiddenItemPicture, nullptr,
                                       [this](Ref*) { activations.push_back("other"); });
  other->setPosition(200, 300);
  window->addChild(Menu::create({other}));
  // Only the parent is hidden and the inner menu's own flag is left alone, so the menu has to take
  // its ancestors' visibility into account.
  window->setVisible(false);
  press(kOn);
  release(kOn);
  // The hidden window's menu let the tap through to the item below it.
  EXPECT_EQ(activations, std::vector<std::string>{"item"});
}

TEST_F(MenuFixture, ItemWithoutSelectedPictureKeepsItsNormalOneWhileHeld) {
  Node* only = picture();
  auto* plain = MenuItemSprite::create(only, nullptr, [](Ref*) {});
  // Well away from the fixture's item at (200, 300), so the press can only concern this one.
  plain->setPosition(500, 800);
  menu->addChild(plain);
  press(Vec2{500, 800});
  EXPECT_EQ(plain->getShownImage(), only);
  EXPECT_TRUE(only->isVisible());
  release(Vec2{500, 800});
}

TEST_F(MenuFixture, ToggleAdvancesBeforeCallingBack) {
  std::vector<int> seen;
  // Declared before the callback, which captures it by reference and reads it at tap time, when
  // create has long since filled it in.
  MenuItemToggle* toggle = nullptr;
  auto* off = MenuItemSprite::create(picture(), picture(), nullptr);
  auto* on = MenuItemSprite::create(picture(), picture(), nullptr);
  toggle = MenuItemToggle::create(
      [&](Ref* sender) {
        EXPECT_EQ(sender, toggle);
        seen.push_back(toggle->getSelectedIndex());
        toggle->setEnabled(false);  // as the pause button does
      },
      {off, on});
  // Anchored by its top right corner at (640, 1136), a 100 x 50 toggle covers x 540..640 and y
  // 1086..1136, so the tap at (600, 1100) hits it.
  toggle->setAnchorPoint(Vec2{1, 1});
  toggle->setPosition(640, 1136);
  menu->addChild(toggle);
  const Vec2 at{600, 1100};

  EXPECT_EQ(toggle->getSelectedItem(), off);
  press(at);
  EXPECT_TRUE(off->isSelected());
  release(at);
  // The callback already reads index 1, so the toggle moves from 0 to 1 before it calls back.
  // Callers can treat the index as the new state.
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(toggle->getSelectedItem(), on);
  EXPECT_EQ(on->getParent(), toggle);
  // Just the shown item is a child of the toggle. The other is detached but must stay alive, since
  // selecting index 0 further down brings it back.
  EXPECT_EQ(off->getParent(), nullptr);

  // Disabled: the tap is ignored and the second picture stays.
  press(at);
  release(at);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(toggle->getSelectedItem(), on);

  // Selecting by code does not call back: after this and one more tap, seen holds two entries, one
  // for each tap that was accepted while enabled.
  toggle->setSelectedIndex(0);
  toggle->setEnabled(true);
  press(at);
  release(at);
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

TEST_F(MenuFixture, CallbackMayRemoveTheMenu) {
  item->setCallback([this](Ref*) {
    activations.push_back("gone");
    // The menu goes away while the release that triggered this callback is still being dispatched,
    // so the dispatch has to survive losing its target. The test does not touch menu or item after
    // the first tap.
    menu->removeFromParent();
  });
  press(kOn);
  release(kOn);
  EXPECT_EQ(activations, std::vector<std::string>{"gone"});
  press(kOn);
  release(kOn);
  // The first tap was swallowed by the item. The second finds no menu any more and reaches the
  // listener behind, hence one and not two.
  EXPECT_EQ(behindBegan, 1);
}

}  // namespace
}  // namespace eng
