#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/ui/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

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
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
  InputDispatcher::getInstance()->addListener(listener_.get(), this);
  return true;
}

bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
  std::vector<Node*> kids;
  for (Node* child : getChildren()) kids.push_back(child);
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
  if (touchId_ >= 0 && listener_->hasClaimed(touchId_)) return false;
  touchId_ = -1;
  held_ = nullptr;
  if (!isShownOnScreen()) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  held_ = item;
  touchId_ = touch->getId();
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  MenuItem* item = itemAt(touch->getLocation());
  if (item == held_.get()) {
    if (item && !item->isSelected()) item->selected();
    return;
  }
  if (held_) held_->unselected();
  held_ = item;
  if (item) item->selected();
}

void Menu::touchEnded(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  // The item's callback may remove this menu.
  RefPtr<Menu> keep(this);
  RefPtr<MenuItem> item = held_;
  held_ = nullptr;
  touchId_ = -1;
  if (!item) return;
  item->unselected();
  item->activate();
}

void Menu::onExit() {
  if (held_) held_->unselected();
  held_ = nullptr;
  touchId_ = -1;
  Node::onExit();
}

void Menu::touchCancelled(Touch* touch, Event*) {
  if (touch->getId() != touchId_) return;
  if (held_) held_->unselected();
  held_ = nullptr;
  touchId_ = -1;
}

}  // namespace eng
