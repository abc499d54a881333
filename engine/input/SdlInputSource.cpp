/*
 * Translates SDL events into raw input records queued on the dispatcher. Events are switched by
 * type; window and key events go to helpers of their own. The held state of the left mouse button
 * and the map from SDL fingers to small touch ids decide which moves and releases are passed on:
 * without a matching press they are dropped. Cancelling clears both, so the rest of an interrupted
 * gesture is ignored until a new press.
 */
#include "engine/input/internal/SdlInputSource.h"

#include "engine/input/InputDispatcher.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

using Kind = InputEvent::Kind;

// Finger ids start at 1, so the mouse never shares an id with a finger.
constexpr int kMouseTouchId = 0;

}  // namespace

// Returns -1 for an unknown finger unless allocate is set. With ids 1 and 3 in use, a new finger
// gets 2; a repeated press keeps the id it has.
int SdlInputSource::fingerId(SDL_FingerID finger, bool allocate) {
  auto it = fingers.find(finger);
  if (it != fingers.end()) return it->second;
  if (!allocate) return -1;
  // The lowest free id from 1, so ids stay small and are reused like a phone's.
  int id = 1;
  auto taken = [this](int candidate) {
    for (auto& [f, used] : fingers) {
      if (used == candidate) return true;
    }
    return false;
  };
  while (taken(id)) ++id;
  fingers[finger] = id;
  return id;
}

void SdlInputSource::handleEvent(const SDL_Event& event, InputDispatcher& dispatcher) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) return;  // already seen as a finger
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (b.button == SDL_BUTTON_X1) {
        dispatcher.queue(
            InputEvent::keyEvent(down ? Kind::KeyPressed : Kind::KeyReleased, KeyCode::Back));
        return;
      }
      // Drops a press while already held and a release with no press, such as one arriving after
      // cancelAll.
      if (b.button != SDL_BUTTON_LEFT || down == mouseDown) return;
      mouseDown = down;
      dispatcher.queue(InputEvent::touch(down ? Kind::TouchBegan : Kind::TouchEnded, kMouseTouchId,
                                         static_cast<float>(b.x), static_cast<float>(b.y)));
      return;
    }
    case SDL_MOUSEMOTION: {
      const auto& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID || !mouseDown) return;
      dispatcher.queue(InputEvent::touch(Kind::TouchMoved, kMouseTouchId, static_cast<float>(m.x),
                                         static_cast<float>(m.y)));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return;  // synthesised from the mouse
      // Only a press may allocate, so motion or release of a finger forgotten by cancelAll yields
      // -1 and is dropped.
      int id = fingerId(f.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return;
      // SDL reports finger positions as fractions of the window, so 0.5 across a frame 800 wide
      // becomes 400.
      Size frame = Director::getInstance()->getFrameSize();
      Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchBegan
                  : event.type == SDL_FINGERUP ? Kind::TouchEnded
                                               : Kind::TouchMoved;
      // The id was read above, so the release still carries it while the next finger can take it.
      if (event.type == SDL_FINGERUP) fingers.erase(f.fingerId);
      dispatcher.queue(InputEvent::touch(kind, id, f.x * frame.width, f.y * frame.height));
      return;
    }
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window, dispatcher);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      cancelAll(dispatcher);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key, dispatcher);
      return;
    case SDL_TEXTINPUT:
      dispatcher.queue(InputEvent::textEvent(Kind::TextInput, event.text.text));
      return;
    case SDL_TEXTEDITING:
      dispatcher.queue(InputEvent::textEvent(Kind::TextEditing, event.edit.text));
      return;
    case SDL_TEXTEDITING_EXT:
      // A null text is queued as an empty one, since building a std::string from null is
      // undefined.
      dispatcher.queue(
          InputEvent::textEvent(Kind::TextEditing, event.editExt.text ? event.editExt.text : ""));
      return;
    default:
      return;
  }
}

void SdlInputSource::handleWindowEvent(const SDL_WindowEvent& event, InputDispatcher& dispatcher) {
  bool lost = false;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      lost = true;
      break;
    case SDL_WINDOWEVENT_LEAVE: {
      // With the mouse captured the button's release still arrives; without, it never would.
      SDL_Window* window = SDL_GetWindowFromID(event.windowID);
      // Counts only while the button is held; a window that can't be found is treated as not
      // captured.
      lost = mouseDown && (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_CAPTURE));
      break;
    }
    default:
      break;
  }
  if (lost) cancelAll(dispatcher);
}

// The state here is cleared at once, while the open touches are cancelled through the queued
// record.
void SdlInputSource::cancelAll(InputDispatcher& dispatcher) {
  mouseDown = false;
  fingers.clear();
  InputEvent cancel;
  cancel.kind = Kind::CancelAllTouches;
  dispatcher.queue(cancel);
}

void SdlInputSource::handleKey(const SDL_KeyboardEvent& event, InputDispatcher& dispatcher) {
  bool pressed = event.type == SDL_KEYDOWN;
  if (event.keysym.sym == SDLK_v && (event.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
    // Pasting: the clipboard is read now and typed as text.
    if (!pressed) return;
    // SDL allocates this copy, so it is freed once the text is in a std::string.
    char* clip = SDL_GetClipboardText();
    std::string text = clip ? clip : "";
    SDL_free(clip);
    if (!text.empty()) dispatcher.queue(InputEvent::textEvent(Kind::TextInput, std::move(text)));
    return;
  }
  KeyCode code = KeyCode::None;
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      code = KeyCode::Back;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      code = KeyCode::Enter;
      break;
    case SDLK_BACKSPACE:
      code = KeyCode::Backspace;
      break;
    default:
      break;
  }
  if (code == KeyCode::None) return;
  dispatcher.queue(InputEvent::keyEvent(pressed ? Kind::KeyPressed : Kind::KeyReleased, code));
}

}  // namespace eng
