/*
 * Creates autoreleased key listeners and tags them with the Key kind.
 */
#include "engine/input/KeyListener.h"

namespace eng {

KeyListener* KeyListener::create() {
  return createAutoreleased<KeyListener>();
}

KeyListener::KeyListener() : EventListener(Kind::Key) {}

}  // namespace eng
