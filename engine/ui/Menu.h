#pragma once

#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

// A node holding menu items as children and taking their taps with a single-touch listener
// of its own: a touch that lands on an enabled item of a visible menu is claimed and swallowed,
// the item shows its held picture while the finger is on it, and lifting the finger over it
// activates it. Items are placed in the menu's own coordinates.
namespace eng {

class Event;
class MenuItem;
class Touch;

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(const std::vector<MenuItem*>& items);
  bool init() override;
  bool init(const std::vector<MenuItem*>& items);

  TouchListener* getTouchListener() const { return listener.get(); }
  void onExit() override;
  // The item held now, if any.
  MenuItem* getHeldItem() const { return held.get(); }

 private:
  bool touchBegan(Touch* touch, Event* event);
  void touchMoved(Touch* touch, Event* event);
  void touchEnded(Touch* touch, Event* event);
  void touchCancelled(Touch* touch, Event* event);
  MenuItem* itemAt(Vec2 worldPoint);
  bool isShownOnScreen() const;

  RefPtr<TouchListener> listener;  // registered with the input dispatcher for this node
  RefPtr<MenuItem> held;
  int touchId = -1;
};

}  // namespace eng
