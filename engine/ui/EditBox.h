#pragma once

#include <string>

#include "engine/core/DelegatePtr.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TextInputTarget.h"
#include "engine/input/TouchListener.h"
#include "engine/ui/EditBoxDelegate.h"

// A text field drawn over a 9-slice picture. A tap on it starts editing with the platform's text
// input (input-method composition is shown as it is typed); Enter in single-line mode, the back
// key, or a tap outside ends it and reports "return". Typed and pasted text is kept as valid
// UTF-8 whatever arrives, within an optional length limit. A keystroke only changes the text;
// the labels are laid out again when the box is next drawn, so a burst of keystrokes costs one
// layout a frame. The box owns its background and labels; the delegate is not owned.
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
  using eng::Node::init;
  bool init(const Size& size, Scale9Sprite* background);
  void onExit() override;

  void setText(const std::string& text);
  const std::string& getText() const { return text; }
  // The most characters the text may hold (0: no limit). Typing and pasting past it are
  // refused: a paste keeps what fits. A longer text already in the box is cut to it.
  void setMaxLength(size_t characters);
  size_t getMaxLength() const { return maxLength; }
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder; }
  void setPlaceholderFontColor(const Color3B& color);
  void setPlaceholderFontSize(float size);
  void setReturnType(ReturnType type) { returnType = type; }
  ReturnType getReturnType() const { return returnType; }
  // The text and the placeholder follow the new mode (line breaks kept or made spaces) and
  // are laid out again, so the order of the set-up calls never changes the layout.
  void setInputMode(InputMode mode);
  InputMode getInputMode() const { return inputMode; }
  // The delegate must outlive the box, unless it is a Ref: then a dead one is skipped.
  void setDelegate(EditBoxDelegate* delegate);
  EditBoxDelegate* getDelegate() const;

  void beginEditing();
  // Ends editing and reports "return" (both only while editing).
  void endEditing() override;
  bool isEditing() const { return editing; }
  const std::string& getComposition() const { return composition; }
  // What the box shows now (text, composition and caret, or the placeholder).
  std::string getDisplayedText() const;

  // Platform text input, routed here by the input dispatcher while this box has the focus.
  void insertText(const std::string& text) override;
  void setComposition(const std::string& text) override;
  // Returns true when the key was used for typing and must not reach key listeners.
  bool handleKey(KeyCode key, bool pressed) override;

  // Lays the labels out now if anything changed since they last were; drawing does it first.
  void layOut();
  void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 private:
  bool touchBegan(Touch* touch, Event* event);
  void touchEnded(Touch* touch, Event* event);
  bool containsWorldPoint(Vec2 point);
  bool isShownOnScreen() const;
  void stopTextInput();
  // Asks for a layout before the next drawing.
  void refresh() { layoutPending = true; }
  std::string clean(const std::string& raw) const;
  // How much of the end of the text can be in view: at most `chars` characters, in lines of at
  // most `lineChars` (0: lines are not counted).
  struct ShownTail {
    size_t chars;
    size_t lineChars;
  };
  ShownTail shownTail() const;
  // Keeps the text within the length limit and its character count up to date.
  void limitText();

  Scale9Sprite* background = nullptr;
  Label* textLabel = nullptr;
  Label* placeholderLabel = nullptr;
  RefPtr<TouchListener> listener;
  DelegatePtr<EditBoxDelegate> delegate;
  std::string text;
  std::string composition;
  std::string placeholder;
  // The placeholder as it was given; `placeholder` is it cleaned for the current mode.
  std::string placeholderSource;
  std::string fontName;
  float fontSize = 24;
  float placeholderFontSize = 24;
  Color3B fontColor{255, 255, 255};
  Color3B placeholderColor{166, 166, 166};
  ReturnType returnType = ReturnType::Default;
  InputMode inputMode = InputMode::SingleLine;
  bool editing = false;
  bool layoutPending = true;
  size_t maxLength = 0;
  // Characters (code points) of `text`, kept as it changes so that no keystroke counts them.
  size_t textChars = 0;
};

}  // namespace eng
