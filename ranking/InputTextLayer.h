#pragma once

#include <functional>
#include <string>

#include "engine/ui/EditBoxDelegate.h"
#include "foundation/ModalLayer.h"

namespace eng {
class EditBox;
class Event;
class Touch;
}  // namespace eng

class TapSprite;

// The ranking-name dialog: a text field, OK (stores the typed name, registers it with the
// ranking server, runs the OK callback and closes) and cancel (runs the cancel callback and
// closes). It swallows every touch while open. Its nodes are its children; the edit box
// reports to it.
class InputTextLayer : public ModalLayer, public eng::EditBoxDelegate {
 public:
  using Callback = std::function<void()>;

  // Longest name kept, in characters: the server's lists show names on a narrow plate.
  static constexpr size_t MAX_NAME_CHARS = 20;

  static InputTextLayer* create();
  bool init() override;

  void setOkCallback(const Callback& callback);
  void setCancellCallback(const Callback& callback);
  void back() override;

  void onEditingBegan(eng::EditBox* box) override;
  void onEditingEnded(eng::EditBox* box) override;
  void onTextChanged(eng::EditBox* box, const std::string& text) override;
  void onReturn(eng::EditBox* box) override;

  const std::string& getText() const { return text; }
  eng::EditBox* getEditBox() const { return editBox; }
  TapSprite* getOkButton() const { return okButton; }
  TapSprite* getCancelButton() const { return cancelButton; }

 private:
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void ok();
  void cancel();

  std::string text;
  Callback okCallback;
  Callback cancelCallback;
  eng::EditBox* editBox = nullptr;
  TapSprite* okButton = nullptr;
  TapSprite* cancelButton = nullptr;
};
