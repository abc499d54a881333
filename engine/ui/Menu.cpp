/*
 * Turns one finger's touch into the press of a menu item. The begin handler stores the item under
 * the finger in held and the finger's id in touchId; moves shift the hold from item to item, and
 * the end activates whatever is held by then. The other handlers ignore touches with a different
 * id, and each path that ends a touch resets both fields.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace eng {

Menu* Menu::create() {
  return createAutoreleased<Menu>();
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  return createAutoreleased<Menu>(items);
}

bool Menu::init() {
  return init(std::vector<MenuItem*>{});
}

bool Menu::init(const std::vector<MenuItem*>& items) {
  if (!Node::init()) return false;
  for (MenuItem* item : items) {
    if (item) addChild(item);
  }
  listener = TouchListener::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
  InputDispatcher::getInstance()->addListener(listener.get(), this);
  return true;
}

// The menu's own flag is not enough: a hidden ancestor hides it as well.
bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
  std::vector<Node*> kids;
  for (Node* child : getChildren()) kids.push_back(child);
  // Stable, so children of equal z order keep their order in getChildren() and the later one wins
  // the reverse search.
  std::stable_sort(kids.begin(), kids.end(),
                   [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  // The item drawn last lies on top.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch, Event*) {
  // One finger at a time; a touch whose end never came (the menu left the scene) is forgotten.
  if (touchId >= 0 && listener->hasClaimed(touchId)) return false;
  touchId = -1;
  held = nullptr;
  if (!isShownOnScreen()) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  held = item;
  touchId = touch->getId();
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  MenuItem* item = itemAt(touch->getLocation());
  if (item == held.get()) {
    // Shows the hold again if something else unselected the item meanwhile.
    if (item && !item->isSelected()) item->selected();
    return;
  }
  // Sliding from one item to another moves the hold there; sliding off all items leaves held null
  // but keeps the touch.
  if (held) held->unselected();
  held = item;
  if (item) item->selected();
}

void Menu::touchEnded(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  // The item's callback may remove this menu.
  RefPtr<Menu> keep(this);
  RefPtr<MenuItem> item = held;
  // The fields are cleared before activate(), so the callback already finds nothing held.
  held = nullptr;
  touchId = -1;
  if (!item) return;
  item->unselected();
  item->activate();
}

// A menu leaving the scene drops its hold; with touchId at -1 the finger's later events are
// ignored.
void Menu::onExit() {
  if (held) held->unselected();
  held = nullptr;
  touchId = -1;
  Node::onExit();
}

void Menu::touchCancelled(Touch* touch, Event*) {
  if (touch->getId() != touchId) return;
  if (held) held->unselected();
  held = nullptr;
  touchId = -1;
}

}  // namespace eng
