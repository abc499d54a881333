/*
 * Carries input from the sources to the listeners whose nodes are in the running scene.
 * processFrame polls the sources, and flushQueue turns the queued events into calls to
 * dispatchTouches, cancelAllTouches, dispatchKey and dispatchText. These run through runOrDefer,
 * so input raised inside a guarded callback waits until the current delivery is over. A listener
 * is retained from addListener to removeListener, and its registered flag tells whether it is in
 * the list. The touches map owns each Touch from its start until its end or cancellation has been
 * delivered; callbacks only borrow it.
 */
#include "engine/input/InputDispatcher.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/TextInputTarget.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/input/internal/SdlInputSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Depth counter that survives early returns.
class DepthGuard {
 public:
  // While the counter is above zero, runOrDefer queues new work instead of running it.
  explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
  ~DepthGuard() { --depth; }

 private:
  int& depth;
};

}  // namespace

InputDispatcher* InputDispatcher::getInstance() {
  // Never destroyed: node cleanups may still reach it during static destruction.
  static InputDispatcher* dispatcher = new InputDispatcher();
  return dispatcher;
}

InputDispatcher::InputDispatcher() : desktop(std::make_unique<SdlInputSource>()) {}

InputDispatcher::~InputDispatcher() {
  // Listeners held elsewhere outlive the list, so their flag must say that they are no longer in
  // it.
  for (auto& listener : listeners) listener->registered = false;
}

void InputDispatcher::addListener(EventListener* listener, Node* target) {
  if (!listener || !target) {
    logf("input", "addListener ignored: %s is null", listener ? "the node" : "the listener");
    return;
  }
  // A listener has room for one target, order and cleanupId, so moving it to another node takes
  // removeListener first.
  if (listener->registered) {
    logf("input", "addListener ignored: the listener is already registered");
    return;
  }
  listener->target = WeakRef<Node>(target);
  listener->registered = true;
  listener->paused = false;
  listener->order = nextOrder++;
  listeners.push_back(RefPtr<EventListener>(listener));
  // The cleanup callback may run after the dispatcher or the listener is gone. It therefore holds
  // weak handles to both and does nothing once either has expired.
  std::weak_ptr<bool> watch = alive;
  WeakRef<EventListener> weak(listener);
  listener->cleanupId = target->addCleanupCallback([this, watch, weak] {
    if (watch.expired()) return;
    if (EventListener* l = weak.get()) {
      // Zeroed first so that removeListener does not ask the node to remove a callback that is
      // running right now.
      l->cleanupId = 0;
      removeListener(l);
    }
  });
}

// Does nothing for null or an unregistered listener, so removing twice is harmless.
void InputDispatcher::removeListener(EventListener* listener) {
  if (!listener || !listener->registered) return;
  // Cleared before the list changes: a delivery under way works on its own copy of the list and
  // skips this listener because isActive reads the flag.
  listener->registered = false;
  if (Node* target = listener->getTarget(); target && listener->cleanupId) {
    target->removeCleanupCallback(listener->cleanupId);
  }
  listener->cleanupId = 0;
  // Keep the object alive until this call returns even if the list held the last reference.
  RefPtr<EventListener> keep(listener);
  listeners.erase(
      std::remove_if(listeners.begin(), listeners.end(),
                     [listener](const RefPtr<EventListener>& l) { return l.get() == listener; }),
      listeners.end());
}

void InputDispatcher::removeListenersForTarget(Node* target) {
  // Collected first because removeListener erases from listeners, which would break a loop over
  // it.
  std::vector<RefPtr<EventListener>> doomed;
  for (auto& l : listeners) {
    if (l->getTarget() == target) doomed.push_back(l);
  }
  for (auto& l : doomed) removeListener(l.get());
}

// Marks just the listeners registered at this moment on this very node. Its children are
// unaffected, and a listener added later starts unpaused.
void InputDispatcher::pauseTarget(Node* target) {
  for (auto& l : listeners) {
    if (l->getTarget() == target) l->paused = true;
  }
}

void InputDispatcher::resumeTarget(Node* target) {
  for (auto& l : listeners) {
    if (l->getTarget() == target) l->paused = false;
  }
}

// A listener whose node has died can stay in the list until the next prune; leaving it out makes
// the count independent of when that runs.
size_t InputDispatcher::getListenerCount() const {
  return static_cast<size_t>(
      std::count_if(listeners.begin(), listeners.end(),
                    [](const RefPtr<EventListener>& l) { return l->getTarget() != nullptr; }));
}

// Releases listeners whose node has died. As in removeListenersForTarget, they are gathered before
// the list is changed.
void InputDispatcher::prune() {
  std::vector<RefPtr<EventListener>> dead;
  for (auto& l : listeners) {
    if (!l->getTarget()) dead.push_back(l);
  }
  for (auto& l : dead) removeListener(l.get());
}

// Asked again right before each callback, because an earlier one in the same delivery may have
// removed or paused the listener or taken its node off the scene.
bool InputDispatcher::isActive(EventListener* listener) {
  if (!listener->registered || listener->paused) return false;
  Node* target = listener->getTarget();
  return target && target->isRunning();
}

// Returns a snapshot that retains its listeners, so callbacks can add or remove some without
// upsetting the loop over it. One added during a delivery takes part from the next one on.
std::vector<RefPtr<EventListener>> InputDispatcher::orderedListeners(bool touch) const {
  std::vector<RefPtr<EventListener>> out;
  Node* scene = Director::getInstance()->getRunningScene();
  if (!scene) return out;
  // Front-to-back rank: the reverse of drawing order, so a child with z >= 0 (drawn after its
  // parent) comes before it and one with z < 0 after it.
  std::unordered_map<Node*, int> rank;
  int drawn = 0;
  // Three nodes drawn in the order A, B, C get 0, -1 and -2, so an ascending sort puts C, the
  // frontmost, first.
  scene->walkInDrawOrder([&rank, &drawn](Node* node) { rank[node] = -(drawn++); });
  for (auto& l : listeners) {
    bool isTouch = l->getKind() != EventListener::Kind::Key;
    Node* target = l->getTarget();
    // Requiring a rank leaves out nodes the walk did not visit, and it guarantees that rank.at
    // below finds an entry.
    if (isTouch == touch && target && rank.count(target)) out.push_back(l);
  }
  auto key = [&rank](const RefPtr<EventListener>& l) {
    // Touch listeners go before MultiTouch ones whatever their depth; after that the front node
    // wins, then the earlier registration on the same node.
    int kindOrder = l->getKind() == EventListener::Kind::MultiTouch ? 1 : 0;
    return std::make_tuple(kindOrder, rank.at(l->getTarget()), l->order);
  };
  std::stable_sort(out.begin(), out.end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  return out;
}

void InputDispatcher::runOrDefer(std::function<void()> work) {
  if (dispatchDepth > 0) {
    deferred.push_back(std::move(work));
    return;
  }
  work();
  while (!deferred.empty()) {
    // Takes the whole batch out before running it, since the work may add to deferred. Such
    // additions run in the next round, after the rest of this batch, which keeps the order in
    // which they were raised.
    auto pending = std::move(deferred);
    deferred.clear();
    for (auto& w : pending) w();
  }
}

// Works in two passes: Touch listeners see the touches one by one, then MultiTouch listeners get
// the touches nobody swallowed as one batch.
void InputDispatcher::deliverTouches(Phase phase, const std::vector<Touch*>& batch) {
  DepthGuard depth(dispatchDepth);
  auto ordered = orderedListeners(true);
  Event event(Event::Type::Touch);
  std::vector<Touch*> unswallowed;
  for (Touch* touch : batch) {
    const int id = touch->getId();
    bool swallowed = false;
    for (auto& ref : ordered) {
      if (ref->getKind() != EventListener::Kind::Touch) continue;
      auto* l = static_cast<TouchListener*>(ref.get());
      if (!isActive(l)) continue;
      event.setCurrentTarget(l->getTarget());
      if (phase == Phase::Began) {
        // Copies: a callback may replace itself.
        auto began = l->onTouchBegan;
        // A listener without the callback, or one that returns false, does not claim the touch,
        // and the next listener is asked.
        if (!began || !began(touch, &event)) continue;
        // The callback may have removed its own listener, which must not be left with a claim.
        if (l->registered) l->claim(id);
      } else {
        // Later phases reach only the listeners that accepted this touch when it began.
        if (!l->hasClaimed(id)) continue;
        // Released before the callback, which thus already finds the claim gone.
        if (phase != Phase::Moved) l->unclaim(id);
        auto callback = phase == Phase::Moved   ? l->onTouchMoved
                        : phase == Phase::Ended ? l->onTouchEnded
                                                : l->onTouchCancelled;
        if (callback) callback(touch, &event);
      }
      // Reached only by a listener that accepted the touch. If the front listener claims touch 3
      // and swallows, those behind it see neither its start nor its moves.
      if (l->isSwallowTouches()) {
        swallowed = true;
        break;
      }
    }
    event.setCurrentTarget(nullptr);
    if (!swallowed) unswallowed.push_back(touch);
  }
  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    // A claimant that was paused or away from the scene must not keep a finished touch.
    for (auto& l : listeners) {
      if (l->getKind() != EventListener::Kind::Touch) continue;
      for (Touch* touch : batch) static_cast<TouchListener*>(l.get())->unclaim(touch->getId());
    }
  }
  if (unswallowed.empty()) return;
  for (auto& ref : ordered) {
    if (ref->getKind() != EventListener::Kind::MultiTouch || !isActive(ref.get())) continue;
    auto* l = static_cast<MultiTouchListener*>(ref.get());
    auto callback = phase == Phase::Began   ? l->onTouchesBegan
                    : phase == Phase::Moved ? l->onTouchesMoved
                    : phase == Phase::Ended ? l->onTouchesEnded
                                            : l->onTouchesCancelled;
    event.setCurrentTarget(l->getTarget());
    if (callback) callback(unswallowed, &event);
  }
}

void InputDispatcher::dispatchTouches(Phase phase, const std::vector<TouchPoint>& points) {
  // Captures points by value because deferred work can run after the caller's vector is gone.
  runOrDefer([this, phase, points] {
    prune();
    if (phase == Phase::Began) {
      // A touch that begins again without having ended lost its end somewhere; close it first.
      for (const auto& p : points) {
        if (touches.count(p.id)) {
          logf("input", "touch %d began again before it ended; cancelling the old one", p.id);
          // The old Touch must be cancelled while it still exists; filling its slot first would
          // delete it with claims still open.
          std::vector<Touch*> stale{touches[p.id].get()};
          deliverTouches(Phase::Cancelled, stale);
          touches.erase(p.id);
        }
      }
    }
    std::vector<Touch*> batch;
    for (const auto& p : points) {
      if (phase == Phase::Began) {
        // Ids within one batch must differ, which flushQueue ensures. A repeated id would replace
        // a Touch that batch already points to.
        auto& slot = touches[p.id];
        slot = std::make_unique<Touch>(p.id, p.location);
        batch.push_back(slot.get());
        continue;
      }
      auto it = touches.find(p.id);
      if (it == touches.end()) {
        logf("input", "touch %d is not down; event ignored", p.id);
        continue;
      }
      // A cancelled touch stays at its last known position; the location passed in is ignored.
      if (phase != Phase::Cancelled) it->second->moveTo(p.location);
      batch.push_back(it->second.get());
    }
    if (batch.empty()) return;
    deliverTouches(phase, batch);
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
      // Erased only after delivery, since batch holds plain pointers into touches.
      for (Touch* t : batch) touches.erase(t->getId());
    }
  });
}

void InputDispatcher::cancelAllTouches() {
  runOrDefer([this] {
    // Tested inside the work, so a deferred call looks at the touches down when it runs, not when
    // it was requested.
    if (touches.empty()) return;
    prune();
    std::vector<Touch*> batch;
    for (auto& [id, touch] : touches) batch.push_back(touch.get());
    deliverTouches(Phase::Cancelled, batch);
    touches.clear();
  });
}

void InputDispatcher::dispatchKey(KeyCode key, bool pressed) {
  runOrDefer([this, key, pressed] {
    prune();
    if (TextInputTarget* box = textFocus.get()) {
      // Handling the key may drop the last other reference to the box, so it is retained until the
      // work ends.
      RefPtr<TextInputTarget> keep(box);
      // The focused box is offered the key first; when it returns true, no key listener hears of
      // it.
      if (box->handleKey(key, pressed)) return;
    }
    DepthGuard depth(dispatchDepth);
    Event event(Event::Type::Key);
    for (auto& ref : orderedListeners(false)) {
      if (!isActive(ref.get())) continue;
      auto* l = static_cast<KeyListener*>(ref.get());
      // Copied, as for touches, so that the callback can replace itself while it runs.
      auto callback = pressed ? l->onKeyPressed : l->onKeyReleased;
      event.setCurrentTarget(l->getTarget());
      if (callback) callback(key, &event);
    }
  });
}

void InputDispatcher::dispatchText(const std::string& text, bool composing) {
  runOrDefer([this, text, composing] {
    TextInputTarget* box = textFocus.get();
    // Without a focused box the text is dropped; it is not kept for a later one.
    if (!box) return;
    RefPtr<TextInputTarget> keep(box);
    DepthGuard depth(dispatchDepth);
    if (composing) {
      box->setComposition(text);
    } else {
      box->insertText(text);
    }
  });
}

std::vector<int> InputDispatcher::getOpenTouchIds() const {
  std::vector<int> ids;
  for (auto& [id, touch] : touches) ids.push_back(id);
  return ids;
}

// Forgets open touches, queued events and sources without calling the cancel callbacks. Listeners
// stay registered.
void InputDispatcher::reset() {
  touches.clear();
  queued.clear();
  sources.clear();
  deferred.clear();
  setTextFocus(nullptr);
  desktop = std::make_unique<SdlInputSource>();
  for (auto& l : listeners) {
    // Touch ids can come round again. A claim left here would send a later touch with the same id
    // to a listener that never accepted it.
    if (l->getKind() == EventListener::Kind::Touch)
      static_cast<TouchListener*>(l.get())->claimed.clear();
  }
}

void InputDispatcher::addSource(std::unique_ptr<InputSource> source) {
  if (source) sources.push_back(std::move(source));
}

// Only stores the event; it is delivered by the next flushQueue.
void InputDispatcher::queue(const InputEvent& event) {
  queued.push_back(event);
}

void InputDispatcher::handleSdlEvent(const SDL_Event& event) {
  desktop->handleEvent(event, *this);
}

void InputDispatcher::processFrame(uint64_t frame) {
  // Polled before the flush, so what a source queues now goes out in this same frame, behind
  // events already waiting.
  for (auto& source : sources) source->pollFrame(*this, frame);
  flushQueue();
}

void InputDispatcher::flushQueue() {
  // Moved out so that events queued by callbacks wait for the next flush and the references into
  // pending stay valid.
  auto pending = std::move(queued);
  queued.clear();
  size_t i = 0;
  while (i < pending.size()) {
    const InputEvent& e = pending[i];
    switch (e.kind) {
      case InputEvent::Kind::TouchBegan:
      case InputEvent::Kind::TouchMoved:
      case InputEvent::Kind::TouchEnded:
      case InputEvent::Kind::TouchCancelled: {
        // Consecutive events of one phase for different fingers travel together, as the
        // platform reports fingers that move in the same instant.
        std::vector<TouchPoint> points;
        // Began 1, Began 2, Moved 1, Moved 1 makes three batches: both starts together, then each
        // move alone because its id repeats.
        size_t j = i;
        while (j < pending.size() && pending[j].kind == e.kind &&
               std::none_of(points.begin(), points.end(),
                            [&](const TouchPoint& p) { return p.id == pending[j].id; })) {
          points.push_back(TouchPoint{pending[j].id, windowToDesign(pending[j].x, pending[j].y)});
          ++j;
        }
        Phase phase = e.kind == InputEvent::Kind::TouchBegan   ? Phase::Began
                      : e.kind == InputEvent::Kind::TouchMoved ? Phase::Moved
                      : e.kind == InputEvent::Kind::TouchEnded ? Phase::Ended
                                                               : Phase::Cancelled;
        dispatchTouches(phase, points);
        // The first event always joins the empty batch, so j is at least i + 1 and the loop moves
        // on; continue skips the extra step at the bottom.
        i = j;
        continue;
      }
      case InputEvent::Kind::CancelAllTouches:
        cancelAllTouches();
        break;
      case InputEvent::Kind::KeyPressed:
      case InputEvent::Kind::KeyReleased:
        dispatchKey(e.key, e.kind == InputEvent::Kind::KeyPressed);
        break;
      case InputEvent::Kind::TextInput:
      case InputEvent::Kind::TextEditing:
        dispatchText(e.text, e.kind == InputEvent::Kind::TextEditing);
        break;
    }
    ++i;
  }
}

Vec2 InputDispatcher::windowToDesign(float x, float y) const {
  return Director::getInstance()->convertFramePixelToDesign(Vec2{x, y});
}

void InputDispatcher::setTextFocus(TextInputTarget* box) {
  // Held weakly, so a box that dies while focused reads as no focus.
  textFocus = WeakRef<TextInputTarget>(box);
  bool want = box != nullptr;
  // Without SDL's video part the focus is still tracked, but the SDL text input calls are skipped.
  bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (want && video) {
    // The input method opens its candidate list beside the box.
    Director* director = Director::getInstance();
    // With y pointing up in the box's own space, its top left corner is (0, height) and its bottom
    // right (width, 0).
    Size size = box->getContentSize();
    Vec2 topLeft =
        director->convertDesignToFramePixel(box->convertToWorldSpace(Vec2(0, size.height)));
    Vec2 bottomRight =
        director->convertDesignToFramePixel(box->convertToWorldSpace(Vec2(size.width, 0)));
    SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                  static_cast<int>(bottomRight.x - topLeft.x),
                  static_cast<int>(bottomRight.y - topLeft.y)};
    SDL_SetTextInputRect(&rect);
  }
  // Moving the focus from one box to another updates the rectangle above but does not restart text
  // input.
  if (want == textInputOn) return;
  textInputOn = want;
  if (!video) return;
  if (want) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

TextInputTarget* InputDispatcher::getTextFocus() const {
  return textFocus.get();
}

}  // namespace eng
