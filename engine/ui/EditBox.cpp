#include "engine/ui/EditBox.h"

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/core/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/input/Touch.h"
#include "engine/core/Utf8.h"

namespace eng {

namespace {

constexpr float kPadding = 8;
// A label is one texture; these keep it within what any renderer can hold, however much is typed.
constexpr size_t kShownCharsSingleLine = 200;
constexpr size_t kShownCharsMultiLine = 2000;

// Byte offset where the last `count` code points of valid UTF-8 text begin.
size_t tailStart(const std::string& s, size_t count) {
  size_t i = s.size();
  while (i > 0 && count > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) --count;
  }
  return i;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  return createAutoreleased<EditBox>(size, background);
}

bool EditBox::init(const Size& size, Scale9Sprite* background) {
  if (!Node::init()) return false;
  setContentSize(size);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  if (background) {
    background_ = background;
    background_->setContentSize(size);
    background_->setAnchorPoint(Vec2{0, 0});
    background_->setPosition(0, 0);
    addChild(background_, -1);
  }
  // Text never spills over the box's edges.
  auto* clipper = ClippingRectangleNode::create(Rect(0, 0, size.width, size.height));
  addChild(clipper, 1);
  textLabel_ = Label::createWithSystemFont("", fontName_, fontSize_);
  placeholderLabel_ = Label::createWithSystemFont("", fontName_, placeholderFontSize_);
  if (textLabel_) clipper->addChild(textLabel_);
  if (placeholderLabel_) clipper->addChild(placeholderLabel_);
  listener_ = TouchListener::create();
  // Taps on the box are its own; taps elsewhere pass on after ending the editing.
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  InputDispatcher::getInstance()->addListener(listener_.get(), this);
  refresh();
  return true;
}

void EditBox::onExit() {
  // A box leaving the screen stops typing quietly; its owner is being torn down or hidden.
  if (editing_) {
    editing_ = false;
    composition_.clear();
    stopTextInput();
    refresh();
  }
  Node::onExit();
}

void EditBox::setText(const std::string& text) {
  text_ = clean(text);
  refresh();
}

void EditBox::setFontName(const std::string& name) {
  fontName_ = name;
  if (textLabel_) textLabel_->setSystemFontName(name);
  if (placeholderLabel_) placeholderLabel_->setSystemFontName(name);
}

void EditBox::setFontSize(float size) {
  fontSize_ = size;
  if (textLabel_) textLabel_->setSystemFontSize(size);
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = clean(text);
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
  placeholderFontSize_ = size;
  if (placeholderLabel_) placeholderLabel_->setSystemFontSize(size);
}

void EditBox::setDelegate(EditBoxDelegate* delegate) {
  delegate_.reset(delegate);
}

EditBoxDelegate* EditBox::getDelegate() const {
  return delegate_.get();
}

void EditBox::beginEditing() {
  if (editing_) return;
  InputDispatcher* dispatcher = InputDispatcher::getInstance();
  if (TextInputTarget* other = dispatcher->getTextFocus(); other && other != this) other->endEditing();
  editing_ = true;
  dispatcher->setTextFocus(this);
  refresh();
  RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->onEditingBegan(this);
}

void EditBox::endEditing() {
  if (!editing_) return;
  editing_ = false;
  // An unfinished composition is dropped, as a phone's keyboard drops it when it closes.
  composition_.clear();
  stopTextInput();
  refresh();
  RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->onEditingEnded(this);
  if (EditBoxDelegate* d = getDelegate()) d->onReturn(this);
}

void EditBox::stopTextInput() {
  InputDispatcher* dispatcher = InputDispatcher::getInstance();
  if (dispatcher->getTextFocus() == this) dispatcher->setTextFocus(nullptr);
}

void EditBox::insertText(const std::string& text) {
  if (!editing_) return;
  std::string cleaned = clean(text);
  composition_.clear();
  if (cleaned.empty()) {
    refresh();
    return;
  }
  text_ += cleaned;
  refresh();
  RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->onTextChanged(this, text_);
}

void EditBox::setComposition(const std::string& text) {
  if (!editing_) return;
  composition_ = clean(text);
  refresh();
}

bool EditBox::handleKey(KeyCode key, bool pressed) {
  if (!editing_) return false;
  // While a composition is open the input method owns these keys.
  if (!composition_.empty() && (key == KeyCode::Enter || key == KeyCode::Backspace)) return true;
  switch (key) {
    case KeyCode::Backspace:
      if (pressed && !text_.empty()) {
        text_.erase(tailStart(text_, 1));
        refresh();
        RefPtr<EditBox> keep(this);
        if (EditBoxDelegate* d = getDelegate()) d->onTextChanged(this, text_);
      }
      return true;
    case KeyCode::Enter:
      if (!pressed) return true;
      if (inputMode_ == InputMode::Any) {
        insertText("\n");
      } else {
        endEditing();
      }
      return true;
    case KeyCode::Back:
      // The back key closes the keyboard, like on a phone, and goes no further.
      if (!pressed) endEditing();
      return true;
    default:
      return false;
  }
}

std::string EditBox::clean(const std::string& raw) const {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) {
    size_t len = Utf8::sequenceAt(raw, i);
    if (len == 0) {  // a stray byte: dropped
      ++i;
      continue;
    }
    char c = raw[i];
    if (len == 1 && (c == '\r' || c == '\n')) {
      // "\r\n" and a lone "\r" are one line break.
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      if (inputMode_ == InputMode::Any)
        out += '\n';
      else
        out += ' ';
    } else if (len == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) {
      if (c == '\t') out += ' ';
    } else {
      out.append(raw, i, len);
    }
    i += len;
  }
  return out;
}

std::string EditBox::getDisplayedText() const {
  if (text_.empty() && composition_.empty() && !editing_) return placeholder_;
  std::string shown = text_ + composition_;
  size_t limit = inputMode_ == InputMode::Any ? kShownCharsMultiLine : kShownCharsSingleLine;
  shown.erase(0, tailStart(shown, limit));
  if (editing_) shown += "|";
  return shown;
}

void EditBox::refresh() {
  if (!textLabel_ || !placeholderLabel_) return;
  Size size = getContentSize();
  bool multiLine = inputMode_ == InputMode::Any;
  bool showPlaceholder = text_.empty() && composition_.empty() && !editing_;
  textLabel_->setTextColor(Color4B(fontColor_, 255));
  placeholderLabel_->setTextColor(Color4B(placeholderColor_, 255));
  textLabel_->setVisible(!showPlaceholder);
  placeholderLabel_->setVisible(showPlaceholder);
  if (showPlaceholder) {
    placeholderLabel_->setString(placeholder_);
  } else {
    textLabel_->setString(getDisplayedText());
  }
  const float innerWidth = size.width - 2 * kPadding;
  const float innerHeight = size.height - 2 * kPadding;
  for (Label* label : {textLabel_, placeholderLabel_}) {
    if (multiLine) {
      label->setWidth(innerWidth);
      // Text taller than the box shows its end, where the typing goes on.
      bool overflows = label->getContentSize().height > innerHeight;
      label->setAnchorPoint(overflows ? Vec2(0, 0) : Vec2(0, 1));
      label->setPosition(kPadding, overflows ? kPadding : size.height - kPadding);
    } else {
      // Likewise a line wider than the box shows its end.
      bool overflows = label->getContentSize().width > innerWidth;
      label->setAnchorPoint(overflows ? Vec2(1, 0.5f) : Vec2(0, 0.5f));
      label->setPosition(overflows ? size.width - kPadding : kPadding, size.height / 2);
    }
  }
}

bool EditBox::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool EditBox::containsWorldPoint(Vec2 point) {
  Vec2 local = convertToNodeSpace(point);
  Size size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool EditBox::touchBegan(Touch* touch, Event*) {
  bool inside = isShownOnScreen() && containsWorldPoint(touch->getLocation());
  if (inside) return true;
  // A tap elsewhere closes the keyboard first, so a form's OK button, which acts on the same
  // tap, already has the text.
  endEditing();
  return false;
}

void EditBox::touchEnded(Touch* touch, Event*) {
  if (isShownOnScreen() && containsWorldPoint(touch->getLocation())) beginEditing();
}

}  // namespace eng
