// The edit box driven by scripted taps, keys and text input, as the desktop delivers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "support/InputFixture.h"

namespace eng {
namespace {

using Kind = InputEvent::Kind;

// Writes each delegate call as one string in order of arrival, with the text at that moment, so a
// test can compare the whole sequence and notice extra, missing or swapped calls.
class Recorder : public EditBoxDelegate {
 public:
  void onEditingBegan(EditBox*) override { calls.push_back("began"); }
  void onEditingEnded(EditBox* box) override { calls.push_back("ended:" + box->getText()); }
  void onTextChanged(EditBox*, const std::string& text) override {
    calls.push_back("changed:" + text);
  }
  void onReturn(EditBox* box) override { calls.push_back("return:" + box->getText()); }
  std::vector<std::string> calls;
};

// A 400 x 80 box centred on the design frame (320, 568); the fixture's window is half the
// design size, so the box covers window pixels x 60..260, y 264..304.
class EditBoxFixture : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    box = EditBox::create(Size{400, 80}, Scale9Sprite::create("ranking_name_edit.png"));
    box->setPosition(320, 568);
    box->setFontSize(45);
    box->setFontColor(Color3B{0, 0, 0});
    box->setPlaceHolder("名前");
    box->setPlaceholderFontColor(Color3B{166, 166, 166});
    box->setReturnType(EditBox::ReturnType::Done);
    // The box gets only the address; the recorder is a fixture member, so it lives through the
    // whole test body.
    box->setDelegate(&recorder);
    scene()->addChild(box);
  }

  // Plays events on consecutive frames through the scripted source.
  void play(std::vector<InputEvent> events) {
    uint64_t frame = nextFrame();  // the next frame stepped
    for (auto& e : events) e.frame = frame++;
    // Taken before the events are moved into the source, since the vector's size can't be relied
    // on afterwards. With one event per frame, this many frames deliver them all.
    size_t count = events.size();
    dispatcher()->addSource(std::make_unique<ScriptedInput>(std::move(events)));
    runFrames(count);
  }
  // Coordinates are window pixels, not design points: (160, 284) is the middle of the box at
  // design (320, 568). The tap takes two events and so two frames.
  static std::vector<InputEvent> tapAt(float x, float y) {
    return {InputEvent::touch(Kind::TouchBegan, 0, x, y),
            InputEvent::touch(Kind::TouchEnded, 0, x, y)};
  }
  static InputEvent text(std::string t) { return InputEvent::textEvent(Kind::TextInput, t); }
  static InputEvent key(KeyCode k, bool down) {
    return InputEvent::keyEvent(down ? Kind::KeyPressed : Kind::KeyReleased, k);
  }
  // Joins single events and lists such as a tap into one list. The fold over the comma operator
  // runs left to right, so events keep the order of the arguments, and overloading picks the
  // append that fits each part.
  template <class... V>
  static std::vector<InputEvent> seq(V... parts) {
    std::vector<InputEvent> out;
    (append(out, parts), ...);
    return out;
  }
  static void append(std::vector<InputEvent>& out, const InputEvent& e) { out.push_back(e); }
  static void append(std::vector<InputEvent>& out, const std::vector<InputEvent>& e) {
    out.insert(out.end(), e.begin(), e.end());
  }

  EditBox* box = nullptr;
  Recorder recorder;
};

TEST_F(EditBoxFixture, TypingThenTappingOutsideReportsEndAndReturn) {
  EXPECT_EQ(box->getDisplayedText(), "名前");
  // The release of Backspace changes nothing and so adds no call. The last tap, at y = 500, is
  // below the box, which ends at 304; it finishes editing with the end reported before the return.
  play(seq(tapAt(160, 284), text("ab"), text("c"), key(KeyCode::Backspace, true),
           key(KeyCode::Backspace, false), tapAt(160, 500)));
  std::vector<std::string> expected = {"began",      "changed:ab", "changed:abc",
                                       "changed:ab", "ended:ab",   "return:ab"};
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(box->getText(), "ab");
}

TEST_F(EditBoxFixture, CompositionIsShownButOnlyCommittedTextCounts) {
  // The second composition replaces the first instead of adding to it, and neither reaches
  // getText().
  play(seq(tapAt(160, 284), InputEvent::textEvent(Kind::TextEditing, "にほん"),
           InputEvent::textEvent(Kind::TextEditing, "日本")));
  EXPECT_EQ(box->getText(), "");
  EXPECT_NE(box->getDisplayedText().find("日本"), std::string::npos);
  // Enter belongs to the input method while it composes.
  play(seq(key(KeyCode::Enter, true), text("日本語")));
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(box->getText(), "日本語");
  EXPECT_EQ(box->getComposition(), "");
  play(seq(key(KeyCode::Enter, true), key(KeyCode::Enter, false)));
  EXPECT_EQ(recorder.calls.back(), "return:日本語");
  EXPECT_FALSE(box->isEditing());
}

TEST_F(EditBoxFixture, EnterInMultiLineModeBreaksTheLine) {
  box->setInputMode(EditBox::InputMode::Any);
  // The same key that finishes a single-line box adds a line break here, and the box keeps its
  // focus for the text that follows.
  play(seq(tapAt(160, 284), text("要望"), key(KeyCode::Enter, true), text("です")));
  EXPECT_EQ(box->getText(), "要望\nです");
  EXPECT_TRUE(box->isEditing());
}

TEST_F(EditBoxFixture, BackKeyClosesTheKeyboardAndGoesNoFurther) {
  int backs = 0;
  auto* keys = KeyListener::create();
  // Counts releases that get past the edit box. Press and release must both be held back, or the
  // key that closes the keyboard would also trigger the scene's own back action.
  keys->onKeyReleased = [&](KeyCode, Event*) { ++backs; };
  dispatcher()->addListener(keys, scene());
  play(seq(tapAt(160, 284), text("x"), key(KeyCode::Back, true), key(KeyCode::Back, false)));
  EXPECT_EQ(recorder.calls.back(), "return:x");
  EXPECT_EQ(backs, 0);
  // With editing over, the same key reaches the scene's listener again.
  play(seq(key(KeyCode::Back, true), key(KeyCode::Back, false)));
  EXPECT_EQ(backs, 1);
}

struct CleanCase {
  // Becomes the end of the generated test's name, so it may hold only letters, digits and
  // underscores and must be unique.
  const char* name;
  EditBox::InputMode mode;
  std::string typed;
  std::string kept;
};

class EditBoxCleaning : public EditBoxFixture, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(EditBoxCleaning, KeepsOnlyValidText) {
  box->setInputMode(GetParam().mode);
  // Editing is started and text inserted by direct calls, so this checks the cleaning alone,
  // without taps or the dispatcher.
  box->beginEditing();
  box->insertText(GetParam().typed);
  EXPECT_EQ(box->getText(), GetParam().kept);
}

// Bytes that do not form valid UTF-8 are dropped and the text around them stays. A CR LF pair
// counts as one break: it becomes one space in a single-line box and one newline in a multi-line
// one, where a lone CR also becomes a newline. A tab turns into a space while other control
// characters vanish. Some literals are split because a hex escape takes in every hex digit after
// it, and the letter b is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditBoxCleaning,
    ::testing::Values(CleanCase{"stray_bytes", EditBox::InputMode::SingleLine,
                                "a\xff\xfe"
                                "b\xc3",
                                "ab"},
                      CleanCase{"overlong_and_surrogate", EditBox::InputMode::SingleLine,
                                "\xc0\xaf"
                                "x\xed\xa0\x80"
                                "y",
                                "xy"},
                      CleanCase{"pasted_lines_single", EditBox::InputMode::SingleLine,
                                "one\r\ntwo\nthree", "one two three"},
                      CleanCase{"pasted_lines_multi", EditBox::InputMode::Any, "one\r\ntwo\rthree",
                                "one\ntwo\nthree"},
                      CleanCase{"controls", EditBox::InputMode::Any, "a\x01\tb\x7f", "a b"},
                      CleanCase{"four_byte", EditBox::InputMode::SingleLine, "\xf0\x9f\x8d\xa3",
                                "\xf0\x9f\x8d\xa3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBoxFixture, LongPasteIsKeptWholeAndShownTrimmed) {
  std::string longText;
  // The character takes 3 bytes in UTF-8, so the text is 60000 bytes long and 59997 after the
  // Backspace. Removing a single byte would leave a broken character at the end.
  for (int i = 0; i < 20000; ++i) longText += "長";
  box->beginEditing();
  box->insertText(longText);
  box->handleKey(KeyCode::Backspace, true);
  EXPECT_EQ(box->getText().size(), longText.size() - 3);  // one whole character removed
  EXPECT_LT(box->getDisplayedText().size(), 1000u);
  box->endEditing();
}

TEST_F(EditBoxFixture, ALongManyLineTextShowsItsEndFromALinesStart) {
  // The request form's field: only the end of a long text can be in view, and that is what is
  // laid out; where a line begins near the cut, the shown part starts there.
  EditBox* field = EditBox::create(Size{544, 344}, nullptr);
  field->setFontSize(30);
  field->setInputMode(EditBox::InputMode::Any);
  std::string lines;
  // Gives about 2600 bytes, well over the 1000 that the shown part must stay below, so this text
  // has to be cut.
  for (int i = 0; i < 300; ++i) lines += "line " + std::to_string(i) + "\n";
  lines += "end";
  const std::string paragraph = std::string(1500, 'a') + "\nzz";
  struct Case {
    const char* what;
    std::string text;
    std::string shownStart;  // how the shown part begins
  };
  const Case cases[] = {
      {"a short text is shown whole", "one\ntwo", "one\ntwo"},
      {"many short lines: from the start of one of them", lines, "line "},
      // The cut falls inside the paragraph, far from its break: its end stays in view.
      {"a long paragraph and a short last line", paragraph, "aaaa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->setText(c.text);
    const std::string shown = field->getDisplayedText();
    // The sizes are unsigned, so a shown text longer than the source would wrap the subtraction
    // below and make substr throw; the ASSERT stops the test first.
    ASSERT_LE(shown.size(), c.text.size());
    // The shown part must be the exact tail of the text, with nothing added in front such as dots.
    EXPECT_EQ(c.text.substr(c.text.size() - shown.size()), shown);
    EXPECT_EQ(shown.substr(0, c.shownStart.size()), c.shownStart);
    EXPECT_LT(shown.size(), 1000u);
  }
}

TEST_F(EditBoxFixture, BoxLeavingTheSceneStopsEditingQuietly) {
  box->beginEditing();
  EXPECT_EQ(dispatcher()->getTextFocus(), box);
  // The scene may hold the only reference, so the test takes its own to be able to look at the box
  // after removal.
  box->retain();
  box->removeFromParent();
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(dispatcher()->getTextFocus(), nullptr);
  // Neither an end nor a return is reported, unlike when the user finishes editing.
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"began"});
  box->release();
}

// Where the placeholder is drawn: the one label shown in the box while it is empty.
struct PlaceholderLayout {
  std::string text;
  Vec2 anchor;
  Vec2 position;
  Size size;
};

// Walks the whole tree depth first, also below hidden nodes. A later match overwrites an earlier
// one, and without a match the pointer stays as it was, so the caller has to start it at null.
void findShownLabel(Node* node, Label** found) {
  for (Node* child : node->getChildren()) {
    if (auto* label = dynamic_cast<Label*>(child); label != nullptr && label->isVisible()) {
      *found = label;
    }
    findShownLabel(child, found);
  }
}

// Lays the box out by a direct call, so no frame has to run and the box need not be in a scene.
// With no visible label the result is an empty layout.
PlaceholderLayout placeholderOf(EditBox* box) {
  box->layOut();
  Label* label = nullptr;
  findShownLabel(box, &label);
  if (label == nullptr) return {};
  return {label->getString(), label->getAnchorPoint(), label->getPosition(),
          label->getContentSize()};
}

TEST_F(EditBoxFixture, AnyOrderOfSetUpGivesTheSameLayout) {
  enum Step { Placeholder, ManyLines, FontSize, PlaceholderSize, FontName };
  // Each order holds all five steps once, so the finished boxes have equal settings and may differ
  // only if a setter depends on what was set before it.
  const std::vector<std::vector<Step>> orders = {
      {Placeholder, ManyLines, FontSize, PlaceholderSize, FontName},
      // A form that sets the input mode last.
      {FontName, FontSize, Placeholder, PlaceholderSize, ManyLines},
      {ManyLines, PlaceholderSize, Placeholder, FontName, FontSize},
      {PlaceholderSize, Placeholder, FontSize, ManyLines, FontName},
  };
  std::vector<PlaceholderLayout> layouts;
  for (const auto& order : orders) {
    EditBox* made =
        EditBox::create(Size{400, 300}, Scale9Sprite::create("request_input_field.png"));
    for (Step step : order) {
      switch (step) {
        case Placeholder:
          made->setPlaceHolder("一行目\n二行目");
          break;
        case ManyLines:
          made->setInputMode(EditBox::InputMode::Any);
          break;
        case FontSize:
          made->setFontSize(30);
          break;
        case PlaceholderSize:
          made->setPlaceholderFontSize(30);
          break;
        case FontName:
          made->setFontName("");
          break;
      }
    }
    layouts.push_back(placeholderOf(made));
  }
  // Two lines from the top-left corner, inside the padding.
  EXPECT_EQ(layouts[0].text, "一行目\n二行目");
  EXPECT_EQ(layouts[0].anchor, Vec2(0, 1));
  // The anchor (0, 1) is the label's top-left corner, placed 8 points in from the left and 8 below
  // the top of the 300-point box.
  EXPECT_EQ(layouts[0].position, Vec2(8, 300 - 8));
  // The first layout was checked against fixed values, so matching it is enough for the others.
  for (size_t i = 1; i < layouts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(layouts[i].text, layouts[0].text);
    EXPECT_EQ(layouts[i].anchor, layouts[0].anchor);
    EXPECT_EQ(layouts[i].position, layouts[0].position);
    EXPECT_EQ(layouts[i].size, layouts[0].size);
  }

  // Back to one line: the break becomes a space and the line sits in the middle, unwrapped, as
  // in a box that was never switched.
  EditBox* switched = EditBox::create(Size{400, 300}, nullptr);
  switched->setPlaceHolder("一行目\n二行目");
  switched->setInputMode(EditBox::InputMode::Any);
  switched->setInputMode(EditBox::InputMode::SingleLine);
  EditBox* single = EditBox::create(Size{400, 300}, nullptr);
  single->setPlaceHolder("一行目 二行目");
  const PlaceholderLayout one = placeholderOf(switched);
  EXPECT_EQ(one.text, "一行目 二行目");
  EXPECT_EQ(one.anchor, placeholderOf(single).anchor);
  // Half of the 300-point height, with the same left padding of 8.
  EXPECT_EQ(one.position, Vec2(8, 150));
  EXPECT_EQ(one.size, placeholderOf(single).size);
}

TEST_F(EditBoxFixture, TextWithoutFocusIsDropped) {
  // No tap comes first, so the box never takes the text focus.
  play(seq(text("lost")));
  EXPECT_EQ(box->getText(), "");
}

}  // namespace
}  // namespace eng
