#pragma once

#include <string>

#include "engine/core/DelegatePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TextInputTarget.h"
#include "engine/input/TouchListener.h"

// A text field drawn over a 9-slice picture. A tap on it starts editing with the platform's text
// input (input-method composition is shown as it is typed); Enter in single-line mode, the back
// key, or a tap outside ends it and reports "return". Typed and pasted text is kept as valid
// UTF-8 whatever arrives. The box owns its background and labels; the delegate is not owned.
namespace eng {

class Event;
class Label;
class Scale9Sprite;
class Touch;

class EditBox : public TextInputTarget {
 public:
  enum class ReturnType { Default, Done };
  enum class InputMode { SingleLine, Any };

  static EditBox* create(const Size& size, Scale9Sprite* background);
  bool init(const Size& size, Scale9Sprite* background);
  void onExit() override;

  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFontColor(const Color3B& color);
  void setPlaceholderFontSize(float size);
  void setReturnType(ReturnType type) { returnType_ = type; }
  ReturnType getReturnType() const { return returnType_; }
  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  // The delegate must outlive the box, unless it is a Ref: then a dead one is skipped.
  void setDelegate(EditBoxDelegate* delegate);
  EditBoxDelegate* getDelegate() const;

  void beginEditing();
  // Ends editing and reports "return" (both only while editing).
  void endEditing() override;
  bool isEditing() const { return editing_; }
  const std::string& getComposition() const { return composition_; }
  // What the box shows now (text, composition and caret, or the placeholder).
  std::string getDisplayedText() const;

  // Platform text input, routed here by the input dispatcher while this box has the focus.
  void insertText(const std::string& text) override;
  void setComposition(const std::string& text) override;
  // Returns true when the key was used for typing and must not reach key listeners.
  bool handleKey(KeyCode key, bool pressed) override;

 private:
  bool touchBegan(Touch* touch, Event* event);
  void touchEnded(Touch* touch, Event* event);
  bool containsWorldPoint(Vec2 point);
  bool isShownOnScreen() const;
  void stopTextInput();
  void refresh();
  std::string clean(const std::string& raw) const;

  Scale9Sprite* background_ = nullptr;
  Label* textLabel_ = nullptr;
  Label* placeholderLabel_ = nullptr;
  RefPtr<TouchListener> listener_;
  DelegatePtr<EditBoxDelegate> delegate_;
  std::string text_;
  std::string composition_;
  std::string placeholder_;
  std::string fontName_;
  float fontSize_ = 24;
  float placeholderFontSize_ = 24;
  Color3B fontColor_{255, 255, 255};
  Color3B placeholderColor_{166, 166, 166};
  ReturnType returnType_ = ReturnType::Default;
  InputMode inputMode_ = InputMode::SingleLine;
  bool editing_ = false;
};

}  // namespace eng
