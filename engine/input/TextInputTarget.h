// What typed text goes to. The input layer knows an edit box only through this face: the
// dispatcher holds the focused target weakly and hands it keys, composition and committed text.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

namespace eng {

class TextInputTarget : public Node {
 public:
  // Committed text (valid UTF-8 from the platform).
  virtual void insertText(const std::string& text) = 0;
  // Text still being composed by the input method; replaces the previous composition.
  virtual void setComposition(const std::string& text) = 0;
  // A key while the target has the focus; true when it used the key, so no key listener sees it.
  virtual bool handleKey(KeyCode key, bool pressed) = 0;
  // Another target takes the focus, or the target is told to stop.
  virtual void endEditing() = 0;
};

}  // namespace eng
