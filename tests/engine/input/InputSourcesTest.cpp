// The desktop (SDL) source and the scripted source: what each platform event becomes, and a
// headless run whose scripted input reaches the same callbacks as the same real events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

using Kind = InputEvent::Kind;

// Records every touch phase (with design positions) and key the scene hears.
class Heard : public InputFixture {
 protected:
  void SetUp() override {
    // Sets up the scene and dispatcher that the listeners below are attached to.
    InputFixture::SetUp();
    auto* multi = MultiTouchListener::create();
    // Builds the callback for one phase. It writes a line per touch, not per call, with the
    // position rounded to whole design points, as in "began 0 320,568".
    auto record = [this](const char* phase) {
      return [this, phase](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) {
          char line[64];
          std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, t->getId(), t->getLocation().x,
                        t->getLocation().y);
          log.push_back(line);
        }
      };
    };
    multi->onTouchesBegan = record("began");
    multi->onTouchesMoved = record("moved");
    multi->onTouchesEnded = record("ended");
    multi->onTouchesCancelled = record("cancelled");
    dispatcher()->addListener(multi, scene());
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [this](KeyCode k, Event*) {
      log.push_back("press " + std::to_string(static_cast<int>(k)));
    };
    keys->onKeyReleased = [this](KeyCode k, Event*) {
      log.push_back("release " + std::to_string(static_cast<int>(k)));
    };
    dispatcher()->addListener(keys, scene());
  }

  // Hands over the whole batch before stepping a single frame, so one batch stands for the events
  // that arrive between two frames.
  void feed(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& e : events) dispatcher()->handleSdlEvent(e);
    dispatcher()->processFrame(nextFrame());
  }

  std::vector<std::string> log;
};

SDL_Event mouseButton(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT,
                      uint32_t which = 0) {
  // Zeroed first, so fields that are not set below have a known value.
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  // Zero stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks the mouse events that SDL makes up
  // from fingers, which must not count twice.
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window with y pointing down. On the 640 by 1136
// design area, 0.5 and 0.25 become x 320 and y 0.75 * 1136 = 852.
SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event windowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

struct SdlCase {
  const char* name;
  // One inner list for each frame; its events are fed together.
  std::vector<std::vector<SDL_Event>> frames;
  std::vector<std::string> heard;
};

class SdlSource : public Heard, public ::testing::WithParamInterface<SdlCase> {};

TEST_P(SdlSource, Events) {
  for (const auto& frame : GetParam().frames) feed(frame);
  EXPECT_EQ(log, GetParam().heard);
}

// For the mouse, x doubles and y is 1136 minus twice the pixel, so 160,284 becomes 320,568. The
// left button is touch 0 and fingers take the lowest free id from 1: finger 77 gets 1, 78 gets 2,
// and once 77 lifts, 79 gets 1 again. Motion with no button down gives no line, and after a focus
// loss the late motion and release are ignored because the touch has already been cancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlSource,
    ::testing::Values(
        // Window pixels are half design points, and y turns upward.
        SdlCase{"left_mouse_is_touch_0",
                {{mouseButton(true, 160, 284)},
                 {mouseMotion(170, 274)},
                 {mouseButton(false, 170, 274)},
                 {mouseMotion(0, 0)}},
                {"began 0 320,568", "moved 0 340,588", "ended 0 340,588"}},
        SdlCase{"other_buttons_and_synthesised_mice_are_not_touches",
                {{mouseButton(true, 10, 10, SDL_BUTTON_RIGHT),
                  mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
                {}},
        SdlCase{"fingers_are_touches_of_their_own",
                {{finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 78, 0, 1)},
                 {finger(SDL_FINGERUP, 77, 0.5f, 0.25f)},
                 {finger(SDL_FINGERDOWN, 79, 1, 0)}},
                {"began 1 320,852", "began 2 0,0", "ended 1 320,852", "began 1 640,1136"}},
        SdlCase{"focus_loss_cancels_every_open_touch",
                {{mouseButton(true, 0, 0), finger(SDL_FINGERDOWN, 5, 0, 0)},
                 {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                 {mouseMotion(10, 10), mouseButton(false, 10, 10)}},
                {"began 0 0,1136", "began 1 0,1136", "cancelled 0 0,1136", "cancelled 1 0,1136"}},
        SdlCase{"escape_and_back_buttons_are_the_back_key",
                {{key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)},
                 {key(false, SDLK_AC_BACK)},
                 {mouseButton(false, 0, 0, SDL_BUTTON_X1)},
                 {key(false, SDLK_a)}},
                {"press 6", "release 6", "release 6", "release 6"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A button as a menu item is one: a box in front of the scene that claims, and swallows, a touch
// that begins inside it and reports a tap when that touch ends.
class TapBox : public Node {
 public:
  // Null if init fails, since createAutoreleased passes on the result of init.
  static TapBox* create(std::function<void()> onTap) {
    return createAutoreleased<TapBox>(std::move(onTap));
  }
  using Node::init;
  bool init(std::function<void()> onTap) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2{0.5f, 0.5f});
    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The answer is the claim itself: a touch outside returns false and goes on to the listeners
    // behind.
    listener->onTouchBegan = [this](Touch* t, Event*) { return contains(t->getLocation()); };
    // The listener keeps its own copy of onTap, so the callback outlives this call to init.
    listener->onTouchEnded = [onTap](Touch*, Event*) { onTap(); };
    // Registered on this node, which ties the listener's life to the node that its callback points
    // to.
    InputDispatcher::getInstance()->addListener(listener, this);
    return true;
  }

 private:
  bool contains(Vec2 worldPoint) const {
    // In node space the box starts at 0,0 whatever the anchor or position, so comparing with the
    // content size is enough. Points on the edge count as inside.
    Vec2 local = convertToNodeSpace(worldPoint);
    return local.x >= 0 && local.y >= 0 && local.x <= getContentSize().width &&
           local.y <= getContentSize().height;
  }
};

// The same taps and back key, once as platform events and once as a script, in a headless run
// of the Director's frame loop: the button and the listeners must hear the same.
class HeadlessRun : public Heard {
 protected:
  void SetUp() override {
    Heard::SetUp();
    auto* button = TapBox::create([this] { log.push_back("item"); });
    // May be set after create, because the size is read when a touch arrives and not in init.
    button->setContentSize(Size(100, 100));
    button->setPosition(320, 568);  // window pixels 135..185 x 259..309
    scene()->addChild(button, 1);
  }
};

TEST_F(HeadlessRun, ScriptedInputReachesTheSameCallbacksAsRealEvents) {
  // frame: what happens
  std::vector<std::pair<int, SDL_Event>> real = {
      {1, mouseButton(true, 160, 284)},  {2, mouseMotion(165, 290)},
      {3, mouseButton(false, 165, 290)}, {5, mouseButton(true, 20, 20)},
      {6, mouseButton(false, 30, 20)},   {8, key(true, SDLK_ESCAPE)},
      {8, key(false, SDLK_ESCAPE)}};
  for (int frame = 0; frame < 10; ++frame) {
    // Scans the whole list on each frame, so events with the same frame number keep their order,
    // as the escape press and release on frame 8 must.
    for (auto& [at, e] : real) {
      if (at == frame) dispatcher()->handleSdlEvent(e);
    }
    // Steps after the events of this frame were handed over, so they are played within it.
    runFrames(1);
  }
  std::vector<std::string> fromReal = log;
  log.clear();

  // Frame i of the loop above is nextFrame() + i here.
  uint64_t base = nextFrame();
  // Uses the same window pixels as the mouse events above, and touch id 0, which is the id the
  // left button gets.
  std::vector<InputEvent> script = {
      InputEvent::touch(Kind::TouchBegan, 0, 160, 284, base + 1),
      InputEvent::touch(Kind::TouchMoved, 0, 165, 290, base + 2),
      InputEvent::touch(Kind::TouchEnded, 0, 165, 290, base + 3),
      InputEvent::touch(Kind::TouchBegan, 0, 20, 20, base + 5),
      InputEvent::touch(Kind::TouchEnded, 0, 30, 20, base + 6),
      InputEvent::keyEvent(Kind::KeyPressed, KeyCode::Back, base + 8),
      InputEvent::keyEvent(Kind::KeyReleased, KeyCode::Back, base + 8)};
  auto source = std::make_unique<ScriptedInput>(script);
  // Kept because addSource takes over the ownership; the dispatcher must still hold the source
  // when finished() is asked.
  ScriptedInput* scripted = source.get();
  dispatcher()->addSource(std::move(source));
  // Covers base to base + 9, one frame more than the last event at base + 8 needs.
  runFrames(10);

  EXPECT_TRUE(scripted->finished());
  EXPECT_EQ(log, fromReal);
  // The button took the first tap and swallowed it; the second reached the scene.
  std::vector<std::string> expected = {"item", "began 0 40,1096", "ended 0 60,1096", "press 6",
                                       "release 6"};
  // The fixture listens behind the button, so the first tap leaves only its item line. The second
  // begins at pixel 20,20, which is 40,1096 and far outside the box, and ends at 30,20, which is
  // 60,1096.
  EXPECT_EQ(fromReal, expected);
}

TEST_F(HeadlessRun, AnInputFileDrivesTheSameRun) {
  uint64_t base = nextFrame();
  // Writes the absolute frame number that starts each script line.
  auto at = [base](int k) { return std::to_string(base + k) + " "; };
  // Gives the same run as text. One "key back" line stands for both the press and the release, as
  // the last two expected lines show.
  std::string file = "# tap the item, then the empty screen, then back\n" + at(1) +
                     "down 0 160 284\n" + at(2) + "move 0 165 290\n" + at(3) + "up 0 165 290\n" +
                     at(5) + "down 0 20 20\n" + at(6) + "up 0 30 20\n" + at(8) + "key back\n";
  std::vector<InputEvent> events;
  std::string error;
  ASSERT_TRUE(InputScript::parse(file, events, error)) << error;
  dispatcher()->addSource(std::make_unique<ScriptedInput>(events));
  runFrames(10);
  std::vector<std::string> expected = {"item", "began 0 40,1096", "ended 0 60,1096", "press 6",
                                       "release 6"};
  EXPECT_EQ(log, expected);
}

TEST_F(HeadlessRun, ScriptedEventsPlayOnTheirFrame) {
  // The next frame stepped is nextFrame().
  uint64_t next = nextFrame();
  // Both events wait for the second frame from here, so the first step has to leave the log empty.
  // Opposite corners of the 320 by 568 window map to 0,1136 and 640,0.
  dispatcher()->addSource(std::make_unique<ScriptedInput>(
      std::vector<InputEvent>{InputEvent::touch(Kind::TouchBegan, 3, 0, 0, next + 1),
                              InputEvent::touch(Kind::TouchBegan, 4, 320, 568, next + 1)}));
  runFrames(1);
  EXPECT_TRUE(log.empty());
  runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"began 3 0,1136", "began 4 640,0"}));
}

}  // namespace
}  // namespace eng
