#pragma once

#include <functional>
#include <string>

#include "engine/EditBoxDelegate.h"
#include "foundation/ModalLayer.h"

namespace eng {
class EditBox;
}

class TapSprite;

// The ranking-name dialog: a text field, OK (stores the typed name, registers it with the
// ranking server, runs the OK callback and closes) and cancel (runs the cancel callback and
// closes). It swallows every touch while open. Its nodes are its children.
class InputTextLayer : public ModalLayer, public eng::EditBoxDelegate {
 public:
  using Callback = std::function<void()>;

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

 private:
  void ok();
  void cancel();

  std::string text;
  Callback okCallback;
  Callback cancelCallback;
  TapSprite* okButton = nullptr;
  TapSprite* cancelButton = nullptr;
};
