/*
 * Interprets a story script: read runs commands from the current line until one has to wait, and
 * advUpdate calls it again when the window asks for more. The window's state steers this: a touch
 * goes to its next, NEXT leads to more reading and END ends the story. lineNumber is the next
 * command to run, and finished tells a story without a window that reading is over. init either
 * starts a named script at its first line or takes up the position that setData left in AdvData.
 */
#include "story/AdvLayer.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameUtility.h"
#include "foundation/ViewPoint.h"
#include "story/ADVMessage.h"
#include "story/AdvData.h"
#include "story/FADEBMessage.h"
#include "story/FADEMessage.h"
#include "story/Message.h"
#include "story/NVLMessage.h"

namespace {

constexpr const char* kTag = "AdvLayer";

struct WindowKind {
  const char* word;
  Adv::ADVMODE mode;
};

const WindowKind kWindowKinds[] = {
    {"adv", Adv::ADV},
    {"nvl", Adv::NVL},
    {"fade", Adv::FADE},
    {"fadeb", Adv::FADEB},
};

Message* createStoryWindow(Adv::ADVMODE kind) {
  switch (kind) {
    case Adv::ADV:
      return ADVMessage::create();
    case Adv::NVL:
      return NVLMessage::create();
    case Adv::FADE:
      return FADEMessage::create();
    case Adv::FADEB:
      return FADEBMessage::create();
  }
  // Reached only for a value outside the four kinds; openWindow then keeps the window it has.
  return nullptr;
}

}  // namespace

AdvLayer* AdvLayer::create(std::string scriptName) {
  return eng::createAutoreleased<AdvLayer>(std::move(scriptName));
}

AdvLayer* AdvLayer::create() {
  return eng::createAutoreleased<AdvLayer>();
}

bool AdvLayer::init(std::string name) {
  if (!eng::Layer::init()) return false;
  setUp();
  // If the file is missing the script stays empty: read fails its check, and the first advUpdate
  // returns false.
  setScript(std::move(name));
  eng::logf(kTag, "start script:%s", scriptName.c_str());
  read();
  return true;
}

bool AdvLayer::init() {
  if (!eng::Layer::init()) return false;
  setUp();
  AdvData* data = AdvData::getInstance();
  // Loading sets lineNumber to 0, so the stored line has to be fetched afterwards. The window must
  // be open before read, because the "mode" command that opened it may lie before the stored line,
  // and a "mes" without a window is dropped.
  setScript(data->getScript());
  lineNumber = data->getLineNumber();
  openWindow(data->getMessageMode());
  eng::logf(kTag, "start script:%s", scriptName.c_str());
  read();
  return true;
}

void AdvLayer::setUp() {
  background = eng::Sprite::create();
  background->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
  background->setPosition(ViewPoint::top(0, 0));
  addChild(background);

  eng::TouchListener* listener = eng::TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
    return onTouchBegan(touch, event);
  };
  eng::InputDispatcher::getInstance()->addListener(listener, this);
}

void AdvLayer::setScript(std::string name) {
  loadScript(std::move(name));
}

bool AdvLayer::readScript(const std::string& name, Script& lines) {
  if (!eng::FileUtils::getInstance()->isFileExist(name)) return false;
  lines = GameUtility::fileToContent(name);
  return true;
}

bool AdvLayer::loadScript(std::string name) {
  // Read into a local first, so that a failed "goto" leaves the running script, its name and its
  // line as they were.
  Script lines;
  if (!readScript(name, lines)) {
    eng::logf(kTag, "ファイルが存在しません");
    return false;
  }
  lineNumber = 0;
  script = std::move(lines);
  scriptName = std::move(name);
  return true;
}

bool AdvLayer::advUpdate(float dt) {
  if (window == nullptr) {
    // Nothing can wait for the player without a window: a story that stopped before opening
    // one reads on, and one that ran out ends, so a damaged script never freezes its host.
    if (script.empty() || finished) return false;
    return read();
  }
  window->update(dt);
  // Checked after the update, so a change made in this tick counts at once. While the window is
  // typing or waiting, the story goes on without reading.
  switch (window->getState()) {
    case Message::END:
      return false;
    case Message::NEXT:
      return read();
    default:
      return true;
  }
}

bool AdvLayer::onTouchBegan(eng::Touch*, eng::Event*) {
  if (window != nullptr) window->next();
  return true;
}

// Tells read whether a command is left. Running off the end is an ordinary way for a story to
// finish: a script of 3 lines fails here at lineNumber 3.
bool AdvLayer::errorCheck() {
  if (script.empty()) {
    eng::logf(kTag, "script is empty!");
    return false;
  }
  // A position restored from outside may also point before the first line.
  if (lineNumber < 0 || static_cast<size_t>(lineNumber) >= script.size()) {
    eng::logf(kTag, "lineNumber is out of line for script.size()");
    return false;
  }
  return true;
}

bool AdvLayer::read() {
  int jumps = 0;
  while (true) {
    if (!errorCheck()) {
      finished = true;
      return false;
    }
    // word and arg are copies: a "goto" replaces the script the fields live in.
    const std::vector<std::string>& fields = script[lineNumber];
    const std::string word = fields.empty() ? std::string() : fields[0];
    const std::string arg = fields.size() > 1 ? fields[1] : std::string();

    if (word == "mes") {
      // Steps past the line before returning, so that the next read, or a position stored
      // meanwhile by setData, begins after this text.
      ++lineNumber;
      if (window == nullptr) continue;
      window->addText(arg);
      return true;
    }
    if (word == "name") {
      if (window) window->updateName(arg);
    } else if (word == "face") {
      if (window) window->updatePerson(arg);
    } else if (word == "title") {
      if (window) window->updateTitle(arg);
    } else if (word == "next" || word.empty()) {
      // An empty line acts like "next". Reading does not stop here, so a "mes" further on can fill
      // the cleared window within the same call.
      if (window) window->deleteText();
    } else if (word == "back") {
      background->setTexture(arg);
    } else if (word == "bgm") {
      if (arg == "stop") {
        BgmPlayer::getInstance().stopBgm();
      } else {
        BgmPlayer::getInstance().playBgm(arg, true);
      }
    } else if (word == "mode") {
      changeMode(arg);
    } else if (word == "mine" || word == "snow" || word == "shake" || word == "flash") {
      // Screen effects that this player does not show; reading passes over them.
    } else if (word == "goto") {
      if (++jumps > MAX_JUMPS) {
        eng::logf(kTag, "goto loop in %s at line %d; the story ends", scriptName.c_str(),
                  lineNumber);
        finished = true;
        return false;
      }
      // A missing target was logged; reading goes on after the "goto".
      if (loadScript(arg)) continue;
    } else if (word == "stage") {
      ++lineNumber;
      // Without a window, advUpdate goes by this flag; otherwise the next tick would read on past
      // "stage".
      finished = true;
      return false;
    } else if (word == "opening" || word == "ending" || word == "end") {
      // Ends this read but not yet the story; the next tick decides. An ADVMessage cleared by
      // "next" is in END and closes it, while one still in NEXT, or no window at all, leads to
      // reading the following line.
      ++lineNumber;
      return true;
    } else if (word == "move") {
      lineNumber = static_cast<int>(skipMove(static_cast<size_t>(lineNumber)));
      continue;
    } else if (word == "clearstage") {
      eng::logf(kTag, "clearstage");
      ++lineNumber;
      return true;
    } else {
      // An unknown command is logged and passed over, so one bad line does not stop the story.
      eng::logf(kTag, "予期しないエラー");
    }
    ++lineNumber;
  }
}

size_t AdvLayer::skipMove(size_t from) const {
  for (size_t i = from + 1; i < script.size(); ++i) {
    if (!script[i].empty() && script[i][0] == "moveend") return i + 1;
  }
  // Without a "moveend" the rest of the script is skipped, and the check at the top of read then
  // ends the story.
  return script.size();
}

// The word must match an entry exactly; any other leaves the current window and mode unchanged.
void AdvLayer::changeMode(const std::string& kind) {
  for (const WindowKind& entry : kWindowKinds) {
    if (kind == entry.word) {
      openWindow(entry.mode);
      return;
    }
  }
}

Message* AdvLayer::createWindow(Adv::ADVMODE kind) {
  return createStoryWindow(kind);
}

void AdvLayer::openWindow(Adv::ADVMODE kind) {
  Message* created = createWindow(kind);
  // The new window is made before the old one is removed, so a kind that yields none leaves the
  // old one in use.
  if (created == nullptr) return;
  if (window != nullptr) window->removeFromParent();
  window = created;
  mode = kind;
  window->setPosition(0, 0);
  addChild(window, 0);
}

void AdvLayer::setData() {
  eng::logf(kTag, "setData name:%s line:%d mode:%d", scriptName.c_str(), lineNumber,
            static_cast<int>(mode));
  AdvData* data = AdvData::getInstance();
  data->setScript(scriptName);
  // This is the line after the last "mes" read, so a resumed story continues with what follows the
  // text on show.
  data->setLineNumber(lineNumber);
  data->setMessageMode(mode);
}
