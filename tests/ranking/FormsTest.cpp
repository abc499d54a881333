/*
 * Drives the name dialog and the request form with simulated taps, text and keys, then compares
 * what the field shows, what GameData and SettingsStore hold, and the body handed to the fake
 * transport. SetUp stores the id dev-7, which is why the expected bodies start with id=dev-7. A
 * dialog is added to the empty scene and given one frame before it is touched, and isOpen looks
 * through the scene's children to tell whether it has closed. Requests pile up in the transport
 * during a test, so looping tests compare against a count taken before the case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankingUiFixture.h"
#include "engine/app/FrameLoop.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "foundation/GameData.h"
#include "foundation/widgets/TapSprite.h"
#include "ranking/FormBody.h"
#include "ranking/InputTextLayer.h"
#include "ranking/RequestLayer.h"
#include "support/FakeHttpTransport.h"

namespace {

// The counters start at 0 for each test, since gtest builds a new fixture object per test. Within
// one test they keep adding up across the dialogs it opens.
class FormsTest : public RankingUiFixture {
 protected:
  void SetUp() override {
    RankingUiFixture::SetUp();
    scene = runEmptyScene();
    eng::SettingsStore::getInstance()->setString("uuid", "dev-7");
  }

  InputTextLayer* openNameDialog() {
    InputTextLayer* dialog = InputTextLayer::create();
    dialog->setOkCallback([this] { ++okCalls; });
    dialog->setCancellCallback([this] { ++cancelCalls; });
    scene->addChild(dialog, 3);
    stepFrames(1);
    return dialog;
  }

  // Compares addresses only and does not dereference form, so it can be asked about a dialog that
  // has already been removed and destroyed.
  bool isOpen(eng::Node* form) const {
    for (eng::Node* child : scene->getChildren()) {
      if (child == form) return true;
    }
    return false;
  }

  eng::Scene* scene = nullptr;
  int okCalls = 0;
  int cancelCalls = 0;
};

TEST_F(FormsTest, NameDialogStoresAndRegistersWhatWasTyped) {
  // What the player types, and what is stored and sent as the ranking name.
  const struct {
    // Some literals are split into pieces because a hex escape takes in the hex digits that follow
    // it: \x80 directly followed by b would be read as one escape.
    const char* label;
    // In the invalid UTF-8 case 0xff cannot occur in a character and 0xc3 lacks its continuation
    // byte, so both go, while the ( after them stays and is sent as %28.
    std::string typed;
    // The limit counts characters: the last case types 22 characters of three bytes and keeps 20,
    // which is 60 bytes.
    std::string stored;
    // Empty means that the sent body is not compared for this case; the request itself must still
    // go out.
    std::string body;
  } cases[] = {
      {"plain", "alice", "alice", "id=dev-7&name=alice"},
      {"Japanese and symbols", "あい b&c", "あい b&c", "id=dev-7&name=%E3%81%82%E3%81%84%20b%26c"},
      {"reply separators left out", "a,b@c", "abc", "id=dev-7&name=abc"},
      {"invalid UTF-8 dropped", std::string("x\xff\xc3(y"), "x(y", "id=dev-7&name=x%28y"},
      // Both blocks of control characters, as the ranking server drops them; U+00A0 is kept.
      {"control characters left out",
       "a\x7f\xc2\x80"
       "b\xc2\x9f\xc2\xa0"
       "c",
       "ab\xc2\xa0"
       "c",
       "id=dev-7&name=ab%C2%A0c"},
      {"long paste cut to 20 characters", std::string(500, 'n') + "end", std::string(20, 'n'),
       "id=dev-7&name=" + std::string(20, 'n')},
      {"cut by characters, not bytes", "あいうえおかきくけこさしすせそたちつてとなに",
       "あいうえおかきくけこさしすせそたちつてと", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t sentBefore = sentTo("rename.php").size();
    // Only okCalls is cleared per case; cancelCalls has to stay 0 through the whole test.
    okCalls = 0;
    InputTextLayer* dialog = openNameDialog();
    typeInto(dialog->getEditBox(), c.typed);
    tapNode(dialog->getOkButton());

    EXPECT_EQ(GameData::getInstance()->getUserName(), c.stored);
    EXPECT_EQ(eng::SettingsStore::getInstance()->getString("name", "?"), c.stored);
    const auto sent = sentTo("rename.php");
    ASSERT_EQ(sent.size(), sentBefore + 1);
    if (!c.body.empty()) {
      EXPECT_EQ(sent.back().body, c.body);
    }
    EXPECT_EQ(okCalls, 1);
    EXPECT_EQ(cancelCalls, 0);
    EXPECT_FALSE(isOpen(dialog));
  }
}

TEST_F(FormsTest, NameFieldRefusesWhileTypingWhatTheNameWillNotKeep) {
  // Typing goes on piece by piece (keys, pastes, the back space key); the field shows at each
  // step only what the name would keep.
  const std::string nineteen(19, 'n');
  // A marker compared as a whole piece: the loop turns it into a key press and release instead of
  // text.
  const std::string kBackSpace = "<back space>";
  const struct {
    const char* label;
    std::vector<std::string> pieces;  // kBackSpace is the back space key
    // Example for the back space case: 19 + 1 characters fill the field, two erasures leave 18,
    // and bc brings it to 20 again, hence nineteen.substr(1) + "bc".
    std::string shown;
  } cases[] = {
      {"separators", {"a", ",", "b", "@", "c"}, "abc"},
      {"a pasted line with separators", {"x,y@z"}, "xyz"},
      {"past 20 characters", {nineteen, "abc"}, nineteen + "a"},
      {"room again after a back space",
       {nineteen, "a", kBackSpace, kBackSpace, "bc"},
       nineteen.substr(1) + "bc"},
      {"characters, not bytes",
       {"あいうえおかきくけこさしすせそたちつてと", "な"},
       "あいうえおかきくけこさしすせそたちつてと"},
      {"control characters",
       {"a\x01\x7f"
        "b"},
       "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    InputTextLayer* dialog = openNameDialog();
    eng::EditBox* box = dialog->getEditBox();
    tap(worldCentre(box));
    // The pieces go through the dispatcher and not to the box directly, so the box must be editing
    // before the first one is sent.
    ASSERT_TRUE(box->isEditing());
    for (const std::string& piece : c.pieces) {
      if (piece == kBackSpace) {
        eng::InputDispatcher::getInstance()->dispatchKey(eng::KeyCode::Backspace, true);
        eng::InputDispatcher::getInstance()->dispatchKey(eng::KeyCode::Backspace, false);
      } else {
        eng::InputDispatcher::getInstance()->dispatchText(piece, false);
      }
    }
    EXPECT_EQ(box->getText(), c.shown);
    // While the box is edited its display carries a | behind the text; getText leaves that out.
    EXPECT_EQ(box->getDisplayedText(), c.shown + "|");
    // What the field shows is what OK stores.
    tap(eng::Vec2(320, 1130));
    tapNode(dialog->getOkButton());
    EXPECT_EQ(GameData::getInstance()->getUserName(), c.shown);
  }
}

TEST_F(FormsTest, NameDialogOkWithoutTypingRegistersTheEmptyName) {
  GameData::getInstance()->setUserName("old");
  InputTextLayer* dialog = openNameDialog();
  // The old name appears only as the placeholder. OK on an untouched field therefore replaces it
  // with the empty name instead of keeping it, and that empty name is sent too.
  EXPECT_EQ(dialog->getEditBox()->getPlaceHolder(), "old");
  tapNode(dialog->getOkButton());
  EXPECT_EQ(GameData::getInstance()->getUserName(), "");
  ASSERT_EQ(sentTo("rename.php").size(), 1u);
  EXPECT_EQ(sentTo("rename.php")[0].body, "id=dev-7&name=");
  EXPECT_EQ(okCalls, 1);
}

TEST_F(FormsTest, NameDialogCancelAndBackKeyStoreAndSendNothing) {
  GameData::getInstance()->setUserName("kept");
  InputTextLayer* dialog = openNameDialog();
  typeInto(dialog->getEditBox(), "typed");
  // The back key leaves this dialog open. The frame after it gives a delayed removal the chance to
  // show before isOpen is asked.
  dialog->back();
  stepFrames(1);
  EXPECT_TRUE(isOpen(dialog));

  tapNode(dialog->getCancelButton());
  EXPECT_FALSE(isOpen(dialog));
  EXPECT_EQ(cancelCalls, 1);
  EXPECT_EQ(okCalls, 0);
  EXPECT_EQ(GameData::getInstance()->getUserName(), "kept");
  // Looks at all requests and not just those to rename.php, so a cancelled dialog may send nothing
  // anywhere.
  EXPECT_TRUE(transport->getRequests().empty());
}

TEST_F(FormsTest, NameDialogSwallowsTouchesMeantForTheScreenBelow) {
  TapSprite* below = TapSprite::create("common_btn_back.png", "common_btn_back_on.png");
  int belowCalls = 0;
  below->setEndedCallback([&](eng::Ref*) { ++belowCalls; });
  below->setPosition(320, 100);
  scene->addChild(below, 0);
  // The screen below hands touches to its button through its own listener, as pages do.
  auto* listener = eng::TouchListener::create();
  listener->onTouchBegan = [&](eng::Touch* t, eng::Event* e) { return below->touchBegan(t, e); };
  listener->onTouchEnded = [&](eng::Touch* t, eng::Event* e) { below->touchEnded(t, e); };
  eng::InputDispatcher::getInstance()->addListener(listener, below);

  // The dialog joins the scene at 3, over the button's 0. A touch that got past it would reach the
  // listener above and raise belowCalls to 1.
  openNameDialog();
  tapNode(below);
  EXPECT_EQ(belowCalls, 0);
}

TEST_F(FormsTest, RequestFormPostsTheTextWithLineBreaksAndTheStoredName) {
  const struct {
    const char* label;
    std::string storedName;
    std::string typed;
    // A line break travels as a bare %0A. In the last case 0xfe cannot occur in UTF-8 and 0x80
    // continues no character, so both go and ok! remains.
    std::string body;
  } cases[] = {
      {"Japanese over two lines", "ゆき", "ステージ\n追加",
       "id=dev-7&name=%E3%82%86%E3%81%8D&text=%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8%0A%E8%BF%BD%E5%"
       "8A%A0"},
      {"no name yet, nothing typed", "", "", "id=dev-7&name=&text="},
      {"invalid UTF-8 dropped", "", std::string("ok\xfe\x80!"), "id=dev-7&name=&text=ok%21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameData::getInstance()->setUserName(c.storedName);
    const size_t sentBefore = sentTo("request.php").size();
    RequestLayer* form = RequestLayer::create();
    scene->addChild(form);
    stepFrames(1);
    if (!c.typed.empty()) typeInto(form->getEditBox(), c.typed);
    // The form has to survive the back key with its text intact, since the same form is sent right
    // after.
    form->back();
    EXPECT_TRUE(isOpen(form));
    tapNode(form->getSendButton());

    const auto sent = sentTo("request.php");
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back().body, c.body);
    EXPECT_FALSE(isOpen(form));
  }
}

TEST_F(FormsTest, RequestFormCapsAPastedDocument) {
  RequestLayer* form = RequestLayer::create();
  scene->addChild(form);
  stepFrames(1);
  std::string document;
  // A line is two characters of three bytes plus a line break, so 3 characters in 7 bytes; the
  // whole paste is 15,000 characters.
  for (int i = 0; i < 5000; ++i) document += "要望\n";
  typeInto(form->getEditBox(), document);
  size_t characters = 0;
  // Counts characters by leaving out UTF-8 continuation bytes, whose top two bits are 10. The size
  // in bytes would be larger than the limit here.
  for (unsigned char c : form->getText()) characters += (c & 0xc0) != 0x80 ? 1 : 0;
  EXPECT_EQ(characters, RequestLayer::MAX_TEXT_CHARS);
  EXPECT_EQ(form->getText().substr(0, 7), "要望\n");
  tapNode(form->getSendButton());
  ASSERT_EQ(sentTo("request.php").size(), 1u);
  // Cut to 1,000 characters, the text is 333 lines of 21 encoded bytes and one character of 9, so
  // about 7,000 bytes. Uncut it would be 105,000.
  EXPECT_LT(sentTo("request.php")[0].body.size(), 10000u);
}

// The label the field shows now: the text's, or the placeholder's while it is empty.
std::string shownLabel(eng::Node* node) {
  std::string shown;
  for (eng::Node* child : node->getChildren()) {
    // Checks only the label's own visibility, not that of its parents. A later visible label
    // replaces an earlier one at this level, even with an empty text.
    if (auto* label = dynamic_cast<eng::Label*>(child); label != nullptr && label->isVisible()) {
      shown = label->getString();
    }
    // A subtree without any text must not wipe out what was already found, so an empty result is
    // skipped.
    const std::string inner = shownLabel(child);
    if (!inner.empty()) shown = inner;
  }
  return shown;
}

// Characters 0 to count - 1 of a text in which every line tells its own number.
std::string numberedText(int count) {
  std::string text;
  // Adds whole lines until there is enough text, and substr then trims the surplus. For a count of
  // 5 the loop stops at 0\n1\n2\n and the result is 0\n1\n2. The text is plain ASCII, so bytes and
  // characters are the same.
  for (int line = 0; static_cast<int>(text.size()) < count; ++line) {
    text += std::to_string(line) + "\n";
  }
  return text.substr(0, count);
}

TEST_F(FormsTest, TheRequestFieldShowsExactlyWhatItSends) {
  struct Case {
    const char* label;
    std::vector<std::string> keystrokes;  // as the keyboard delivers them, in one frame
    std::string kept;
  };
  const std::string full = numberedText(3000);
  std::vector<std::string> burst;
  // One keystroke per character: the last 200 of the 1,200 arrive when the field is already full.
  for (int i = 0; i < 1200; ++i) burst.push_back(full.substr(i, 1));
  const Case cases[] = {
      {"a paste of 3,000 characters keeps the first 1,000", {full}, full.substr(0, 1000)},
      {"1,200 keystrokes in one frame keep the first 1,000", burst, full.substr(0, 1000)},
      {"a paste filling the field, then keys past the end",
       {full.substr(0, 999), "ab", "c"},
       full.substr(0, 999) + "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t sentBefore = sentTo("request.php").size();
    RequestLayer* form = RequestLayer::create();
    scene->addChild(form);
    stepFrames(1);
    eng::EditBox* box = form->getEditBox();
    tap(worldCentre(box));
    ASSERT_TRUE(box->isEditing());
    for (const std::string& key : c.keystrokes) {
      eng::InputDispatcher::getInstance()->dispatchText(key, false);
    }
    EXPECT_EQ(box->getText(), c.kept);
    // Typing only changes the text: no keystroke lays the field out; drawing the frame does.
    EXPECT_NE(shownLabel(box), c.kept + "|");
    // Taking the screenshot draws the frame, which is what lays out the field, so the shown label
    // is read only after this.
    ASSERT_TRUE(eng::FrameLoop::getInstance()->saveScreenshot((root / "typed.png").string()));
    // The field shows the end of the kept text, where the typing goes on, from a line's start.
    const std::string shown = shownLabel(box);
    const std::string whole = c.kept + "|";
    // A lone cursor would pass the suffix check below without showing any of the text.
    ASSERT_GT(shown.size(), 1u);
    // The shown text must equal the tail of the same length. If it were longer than the whole, the
    // subtraction would wrap around and substr would throw.
    EXPECT_EQ(whole.substr(whole.size() - shown.size()), shown);
    // Either everything fits, or the character just before the shown part is a line break, so no
    // line is cut at its start.
    EXPECT_TRUE(shown.size() == whole.size() || whole[whole.size() - shown.size() - 1] == '\n');
    tap(eng::Vec2(320, 1130));
    stepFrames(1);
    EXPECT_EQ(form->getText(), c.kept);
    tapNode(form->getSendButton());
    const auto sent = sentTo("request.php");
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back().body, "id=dev-7&name=&text=" + FormBody::percentEncode(c.kept));
  }
}

TEST_F(FormsTest, AFullRequestFieldTakesKeysAgainOnceACharacterIsErased) {
  RequestLayer* form = RequestLayer::create();
  scene->addChild(form);
  stepFrames(1);
  eng::EditBox* box = form->getEditBox();
  tap(worldCentre(box));
  const std::string full(RequestLayer::MAX_TEXT_CHARS, 'x');
  eng::InputDispatcher::getInstance()->dispatchText(full, false);
  eng::InputDispatcher::getInstance()->dispatchText("y", false);
  EXPECT_EQ(box->getText(), full);
  // Sends the key straight to the box. One of the 1,000 characters goes, so there is room for
  // exactly one more.
  box->handleKey(eng::KeyCode::Backspace, true);
  eng::InputDispatcher::getInstance()->dispatchText("あ", false);
  // The new character takes three bytes but only one place, so it fits where a single x was. The
  // refused y has left no trace.
  EXPECT_EQ(box->getText(), full.substr(1) + "あ");
}

}  // namespace
