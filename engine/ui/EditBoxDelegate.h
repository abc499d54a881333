#pragma once

#include <string>

// What an EditBox tells its owner. Editing ends before "return" is reported, so a form that
// takes the text at its return always sees the final text.
namespace eng {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void onEditingBegan(EditBox* box) {}
  virtual void onEditingEnded(EditBox* box) {}
  virtual void onTextChanged(EditBox* box, const std::string& text) {}
  virtual void onReturn(EditBox* box) {}
};

}  // namespace eng
