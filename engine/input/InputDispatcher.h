#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

// Delivers touches and keys to the listeners of the running scene in scene-graph order: the
// front-most node first (reverse drawing order), single-touch listeners before all-at-once ones.
// One per process (getInstance): the frame loop hands it every polled desktop event
// (handleSdlEvent) and runs processFrame() at the frame's input point; reset() is part of the
// loop's fresh start. It retains every registered listener and drops it when
// its node is cleaned up or dies; it owns the open touches, the input sources and the desktop
// (SDL) source.
namespace eng {

class EventListener;
class InputSource;
class Node;
class SdlInputSource;
class TextInputTarget;
class Touch;

class InputDispatcher {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct TouchPoint {
    int id;
    Vec2 location;  // design coordinates, y up
  };

  // The process's dispatcher, created on first use; lives until the process ends.
  static InputDispatcher* getInstance();

  InputDispatcher();
  ~InputDispatcher();
  InputDispatcher(const InputDispatcher&) = delete;
  InputDispatcher& operator=(const InputDispatcher&) = delete;

  // Registers a listener for a node. The listener takes part while the node is in the running
  // scene, so one registered before the node enters becomes active when it does.
  void addListener(EventListener* listener, Node* target);
  void removeListener(EventListener* listener);
  void removeListenersForTarget(Node* target);
  // Pausing affects the listeners of that node only, not those of its children.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // Registered listeners whose node is still alive.
  size_t getListenerCount() const;

  // Forgets open touches, queued input, sources and the text focus (a fresh start for tests).
  void reset();

  // Per-frame input point, run by the frame loop for the frame about to be stepped (1 for the
  // first): polls the sources for that frame, then delivers the queue.
  void processFrame(uint64_t frame);
  void addSource(std::unique_ptr<InputSource> source);
  // Raw input (window pixels); delivered at the next processFrame().
  void queue(const InputEvent& event);
  // Desktop events read by the frame loop's event pump.
  void handleSdlEvent(const SDL_Event& event);

  // Immediate delivery in design coordinates (processFrame() ends up here).
  void dispatchTouches(Phase phase, const std::vector<TouchPoint>& points);
  void cancelAllTouches();
  void dispatchKey(KeyCode key, bool pressed);
  void dispatchText(const std::string& text, bool composing);
  std::vector<int> getOpenTouchIds() const;

  // Window pixels (origin top left) to design coordinates (y up), through the Director's
  // frame size and design resolution.
  Vec2 windowToDesign(float x, float y) const;

  // The node that receives typed text (an edit box); null for none. Switches platform text
  // input.
  void setTextFocus(TextInputTarget* target);
  TextInputTarget* getTextFocus() const;

 private:
  void prune();
  std::vector<RefPtr<EventListener>> orderedListeners(bool touch) const;
  void deliverTouches(Phase phase, const std::vector<Touch*>& touches);
  void flushQueue();
  static bool isActive(EventListener* listener);
  // Runs now, or after the dispatch in progress when called from inside a callback.
  void runOrDefer(std::function<void()> work);

  // Expires with the dispatcher, so node cleanup callbacks that outlive it do nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::vector<RefPtr<EventListener>> listeners;
  uint64_t nextOrder = 1;
  std::map<int, std::unique_ptr<Touch>> touches;
  std::vector<InputEvent> queued;
  std::vector<std::unique_ptr<InputSource>> sources;
  std::unique_ptr<SdlInputSource> desktop;
  WeakRef<TextInputTarget> textFocus;
  bool textInputOn = false;
  int dispatchDepth = 0;
  std::vector<std::function<void()>> deferred;
};

}  // namespace eng
