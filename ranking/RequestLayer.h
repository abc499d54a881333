#pragma once

#include <string>

#include "engine/ui/EditBoxDelegate.h"
#include "foundation/ModalLayer.h"

namespace eng {
class EditBox;
class Event;
class Touch;
}  // namespace eng

class TapSprite;

// The request form opened by the settings page: a text field and a send button that posts the
// typed text to the ranking server and closes the form. It swallows every touch while open and
// has no other way out. Its nodes are its children; the edit box reports to it.
class RequestLayer : public ModalLayer, public eng::EditBoxDelegate {
 public:
  // Longest request kept, in characters, so one paste cannot make an unbounded request body.
  static constexpr size_t MAX_TEXT_CHARS = 1000;

  static RequestLayer* create();
  bool init() override;

  void back() override;

  void onEditingBegan(eng::EditBox* box) override;
  void onEditingEnded(eng::EditBox* box) override;
  void onTextChanged(eng::EditBox* box, const std::string& text) override;
  void onReturn(eng::EditBox* box) override;

  const std::string& getText() const { return text; }
  TapSprite* getSendButton() const { return sendButton; }
  eng::EditBox* getEditBox() const { return editBox; }

 private:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void send();

  std::string text;
  TapSprite* sendButton = nullptr;
  eng::EditBox* editBox = nullptr;
};
