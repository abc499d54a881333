/*
 * Builds one raw input record per call: each factory fills the fields its sort of event uses and
 * leaves the others at their defaults, without checking that kind fits.
 */
#include "engine/input/InputEvent.h"

#include <utility>

namespace eng {

InputEvent InputEvent::touch(Kind kind, int id, float x, float y, uint64_t frame) {
  InputEvent e;
  e.kind = kind;
  e.frame = frame;
  e.id = id;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent InputEvent::keyEvent(Kind kind, KeyCode key, uint64_t frame) {
  InputEvent e;
  e.kind = kind;
  e.frame = frame;
  e.key = key;
  return e;
}

InputEvent InputEvent::textEvent(Kind kind, std::string text, uint64_t frame) {
  InputEvent e;
  e.kind = kind;
  e.frame = frame;
  e.text = std::move(text);
  return e;
}

}  // namespace eng
