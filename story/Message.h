#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

// The abstract story text window. The interpreter (AdvLayer) feeds it text, clears it, hands it
// taps and runs its per-frame step by hand, then reads its state to decide whether to read on.
// The window is a child of the interpreter's layer; the kinds own their labels and pictures.
class Message : public eng::Node {
 public:
  enum STATE : int { ANIMATION = 0, SKIP = 1, WAIT = 2, NEXT = 3, END = 4 };

  virtual void addText(std::string text) = 0;
  virtual void deleteText() = 0;
  // A tap anywhere on the story.
  virtual void next() = 0;
  virtual void updateName(std::string name);
  virtual void updatePerson(std::string file);
  virtual void updateTitle(std::string title);
  virtual STATE getState() const;
  virtual void setState(STATE state);

  // Not scheduled by the engine: the interpreter calls it once per tick.
  void update(float dt) override;

  // The line break and the pause mark of story texts.
  static constexpr const char* LINE_BREAK = "@n";
  static constexpr const char* WAIT_MARK = "@w";

 protected:
  // Appends the lines of a text cut at "@n": a break at the very end adds no line, an empty line
  // in the middle becomes one blank so that it keeps its height.
  static void splitLines(const std::string& text, std::vector<std::string>& lines);

  STATE state = ANIMATION;
};
