#include "engine/ui/EditBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace eng {

namespace {

constexpr float kPadding = 8;
// A label is one texture; these keep it within what any renderer can hold, however much is typed.
constexpr size_t kShownCharsSingleLine = 200;
constexpr size_t kShownCharsMultiLine = 2000;

size_t countChars(const std::string& s) {
  size_t count = 0;
  for (unsigned char c : s) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Byte offset just past `count` code points of valid UTF-8 text from byte `start` on.
size_t skipChars(const std::string& s, size_t start, size_t count) {
  size_t i = start;
  while (i < s.size()) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == 0) break;
      --count;
    }
    ++i;
  }
  return i;
}

// Byte offset just past the first `count` code points of valid UTF-8 text.
size_t headEnd(const std::string& s, size_t count) {
  return skipChars(s, 0, count);
}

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

bool EditBox::init(const Size& size, Scale9Sprite* frame) {
  if (!Node::init()) return false;
  setContentSize(size);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  if (frame) {
    background = frame;
    background->setContentSize(size);
    background->setAnchorPoint(Vec2{0, 0});
    background->setPosition(0, 0);
    addChild(background, -1);
  }
  // Text never spills over the box's edges.
  auto* clipper = ClippingRectangleNode::create(Rect(0, 0, size.width, size.height));
  addChild(clipper, 1);
  textLabel = Label::createWithSystemFont("", fontName, fontSize);
  placeholderLabel = Label::createWithSystemFont("", fontName, placeholderFontSize);
  if (textLabel) clipper->addChild(textLabel);
  if (placeholderLabel) clipper->addChild(placeholderLabel);
  listener = TouchListener::create();
  // Taps on the box are its own; taps elsewhere pass on after ending the editing.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  InputDispatcher::getInstance()->addListener(listener.get(), this);
  refresh();
  layOut();
  return true;
}

void EditBox::onExit() {
  // A box leaving the screen stops typing quietly; its owner is being torn down or hidden.
  if (editing) {
    editing = false;
    composition.clear();
    stopTextInput();
    refresh();
  }
  Node::onExit();
}

void EditBox::setText(const std::string& value) {
  text = clean(value);
  limitText();
  refresh();
}

void EditBox::setMaxLength(size_t characters) {
  maxLength = characters;
  limitText();
  refresh();
}

void EditBox::limitText() {
  textChars = countChars(text);
  if (maxLength == 0 || textChars <= maxLength) return;
  text.erase(headEnd(text, maxLength));
  textChars = maxLength;
}

// Every setter that changes a label's size lays the labels out again: whether a text overflows
// the box, and so where it is anchored, depends on it.
void EditBox::setFontName(const std::string& value) {
  fontName = value;
  if (textLabel) textLabel->setSystemFontName(value);
  if (placeholderLabel) placeholderLabel->setSystemFontName(value);
  refresh();
}

void EditBox::setFontSize(float size) {
  fontSize = size;
  if (textLabel) textLabel->setSystemFontSize(size);
  refresh();
}

void EditBox::setFontColor(const Color3B& value) {
  fontColor = value;
  refresh();
}

void EditBox::setPlaceHolder(const std::string& value) {
  placeholderSource = value;
  placeholder = clean(value);
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& value) {
  placeholderColor = value;
  refresh();
}

void EditBox::setPlaceholderFontSize(float size) {
  placeholderFontSize = size;
  if (placeholderLabel) placeholderLabel->setSystemFontSize(size);
  refresh();
}

void EditBox::setInputMode(InputMode mode) {
  inputMode = mode;
  placeholder = clean(placeholderSource);
  text = clean(text);
  limitText();
  composition = clean(composition);
  refresh();
}

void EditBox::setDelegate(EditBoxDelegate* watcher) {
  delegate.reset(watcher);
}

EditBoxDelegate* EditBox::getDelegate() const {
  return delegate.get();
}

void EditBox::beginEditing() {
  if (editing) return;
  InputDispatcher* dispatcher = InputDispatcher::getInstance();
  if (TextInputTarget* other = dispatcher->getTextFocus(); other && other != this)
    other->endEditing();
  editing = true;
  dispatcher->setTextFocus(this);
  refresh();
  RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->onEditingBegan(this);
}

void EditBox::endEditing() {
  if (!editing) return;
  editing = false;
  // An unfinished composition is dropped, as a phone's keyboard drops it when it closes.
  composition.clear();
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

void EditBox::insertText(const std::string& value) {
  if (!editing) return;
  std::string cleaned = clean(value);
  composition.clear();
  refresh();
  // Only the inserted text is looked at: a keystroke costs the same however long the text is.
  size_t added = countChars(cleaned);
  if (maxLength != 0 && textChars + added > maxLength) {
    added = maxLength - textChars;
    cleaned.erase(headEnd(cleaned, added));
  }
  if (cleaned.empty()) return;
  text += cleaned;
  textChars += added;
  RefPtr<EditBox> keep(this);
  if (EditBoxDelegate* d = getDelegate()) d->onTextChanged(this, text);
}

void EditBox::setComposition(const std::string& value) {
  if (!editing) return;
  composition = clean(value);
  refresh();
}

bool EditBox::handleKey(KeyCode key, bool pressed) {
  if (!editing) return false;
  // While a composition is open the input method owns these keys.
  if (!composition.empty() && (key == KeyCode::Enter || key == KeyCode::Backspace)) return true;
  switch (key) {
    case KeyCode::Backspace:
      if (pressed && !text.empty()) {
        text.erase(tailStart(text, 1));
        --textChars;
        refresh();
        RefPtr<EditBox> keep(this);
        if (EditBoxDelegate* d = getDelegate()) d->onTextChanged(this, text);
      }
      return true;
    case KeyCode::Enter:
      if (!pressed) return true;
      if (inputMode == InputMode::Any) {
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
      if (inputMode == InputMode::Any)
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

EditBox::ShownTail EditBox::shownTail() const {
  if (inputMode == InputMode::SingleLine) return {kShownCharsSingleLine, 0};
  // A text taller than the box shows its end, so only the lines that fit can be seen: at most
  // one line more than the box's height holds, each of at most as many characters as the
  // narrowest glyphs (a quarter of the font size) fill, plus its line break. Laying out only
  // that tail keeps a long text as cheap to show as a short one.
  const Size size = getContentSize();
  const float lineHeight = textLabel ? textLabel->getLineHeight() : 0;
  if (!(lineHeight > 0) || !(fontSize >= 1)) return {kShownCharsMultiLine, 0};
  const float lines = std::max(1.0f, std::ceil((size.height - 2 * kPadding) / lineHeight) + 1);
  const float perLine = std::max(1.0f, std::ceil((size.width - 2 * kPadding) / (fontSize / 4)) + 1);
  const float limit = lines * perLine;
  if (limit >= kShownCharsMultiLine) return {kShownCharsMultiLine, 0};
  return {static_cast<size_t>(limit), static_cast<size_t>(perLine)};
}

std::string EditBox::getDisplayedText() const {
  if (text.empty() && composition.empty() && !editing) return placeholder;
  std::string shown = text + composition;
  const ShownTail tail = shownTail();
  size_t from = tailStart(shown, tail.chars);
  if (from > 0 && tail.lineChars > 0) {
    // Cut where a line begins, so the lines in view wrap as they do in the whole text. The
    // tail holds a line more than the box shows, so a cut within its first line keeps them all.
    const size_t firstLineEnd = skipChars(shown, from, tail.lineChars);
    const size_t lineStart = shown.find('\n', from);
    if (lineStart != std::string::npos && lineStart < firstLineEnd) from = lineStart + 1;
  }
  shown.erase(0, from);
  if (editing) shown += "|";
  return shown;
}

void EditBox::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                    const Color3B& parentColor) {
  layOut();
  Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
}

void EditBox::layOut() {
  if (!layoutPending) return;
  layoutPending = false;
  if (!textLabel || !placeholderLabel) return;
  Size size = getContentSize();
  bool multiLine = inputMode == InputMode::Any;
  bool showPlaceholder = text.empty() && composition.empty() && !editing;
  const float innerWidth = size.width - 2 * kPadding;
  const float innerHeight = size.height - 2 * kPadding;
  textLabel->setTextColor(Color4B(fontColor, 255));
  placeholderLabel->setTextColor(Color4B(placeholderColor, 255));
  textLabel->setVisible(!showPlaceholder);
  placeholderLabel->setVisible(showPlaceholder);
  // The wrap width first, each only when it changes: every change renders the label again.
  // One line never wraps (a box switched from many lines to one drops its wrap width).
  const float wrap = multiLine ? innerWidth : 0;
  for (Label* label : {textLabel, placeholderLabel}) {
    if (label->getDimensions().width != wrap) label->setWidth(wrap);
  }
  if (showPlaceholder) {
    placeholderLabel->setString(placeholder);
  } else {
    textLabel->setString(getDisplayedText());
  }
  for (Label* label : {textLabel, placeholderLabel}) {
    if (multiLine) {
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
