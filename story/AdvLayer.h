#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "story/Adv.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng
class Message;

// The story interpreter: plays one comma-separated script file with a background picture and one
// text window at a time, reading commands until one waits for the player. Its host ticks it with
// advUpdate every frame until that returns false. The background and the window are children of
// the layer; it keeps raw pointers to them. The layer swallows every touch while it is open.
class AdvLayer : public eng::Layer {
 public:
  // A script: its lines, each cut into comma-separated fields.
  using Script = std::vector<std::vector<std::string>>;

  static AdvLayer* create(std::string scriptName);
  // Resumes from the position kept by AdvData.
  static AdvLayer* create();
  bool init(std::string scriptName);
  bool init() override;

  // One tick of the story; true while it goes on.
  bool advUpdate(float dt);
  // Reads commands until one waits for the window (true) or the story is over (false).
  bool read();
  bool errorCheck();
  // Stores the position (script, next line, window kind) in AdvData.
  void setData();
  // Loads a script from the search paths; a missing file changes nothing.
  void setScript(std::string name);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);

  const std::string& getScriptName() const { return scriptName; }
  int getLineNumber() const { return lineNumber; }
  Adv::ADVMODE getMode() const { return mode; }
  Message* getWindow() const { return window; }
  eng::Sprite* getBackground() const { return background; }
  const Script& getScript() const { return script; }

  // Jumps one read may take before it stops at a command that waits; more means a cycle.
  static constexpr int MAX_JUMPS = 64;

 protected:
  // The text window of a kind: the story's own windows. A host that only follows the script
  // (a fuzzer) puts a plain window in their place.
  virtual Message* createWindow(Adv::ADVMODE kind);
  // Reads a script file from the search paths; false when there is none. A host that plays
  // scripts it already holds (a fuzzer) hands them out here.
  virtual bool readScript(const std::string& name, Script& lines);

 private:
  void setUp();
  // setScript, telling whether the file was there.
  bool loadScript(std::string name);
  void changeMode(const std::string& kind);
  void openWindow(Adv::ADVMODE kind);
  // Index of the line after the next "moveend", or the end of the script.
  size_t skipMove(size_t from) const;

  Message* window = nullptr;
  eng::Sprite* background = nullptr;
  Script script;
  int lineNumber = 0;
  std::string scriptName;
  Adv::ADVMODE mode = Adv::ADV;
  // Set once reading has run out (or hit "stage"), so a story without a window still ends.
  bool finished = false;
};
