/*
 * Shows a window with two buttons over a half-dark screen and reports presses through callbacks
 * given at creation. init builds the nodes once; show and hide then switch visibility and touch
 * swallowing together, so the same layer can be reused for each pause.
 */
#include "stage/PauseLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "foundation/ViewPoint.h"

PauseLayer* PauseLayer::create(Callback resume, Callback title) {
  return eng::createAutoreleased<PauseLayer>(std::move(resume), std::move(title));
}

bool PauseLayer::init(Callback resume, Callback title) {
  if (!ModalLayer::init()) return false;
  onResume = std::move(resume);
  onTitle = std::move(title);

  addChild(eng::LayerColor::create(eng::Color4B{0, 0, 0, 127}));
  eng::Sprite* window = eng::Sprite::create("game_pause_window.png");
  window->setPosition(ViewPoint::center(0, 0));
  addChild(window);

  // Button positions are in the window's own coordinates, at a quarter and three quarters of its
  // width: a window 400 wide puts them at x = 100 and x = 300.
  const float width = window->getContentSize().width;
  eng::MenuItemSprite* restart = eng::MenuItemSprite::create(
      eng::Sprite::create("game_btn_restart.png"), eng::Sprite::create("game_btn_restart_on.png"),
      [this](eng::Ref* sender) {
        // Calling an empty std::function throws, so a callback that was not supplied makes the
        // button do nothing.
        if (onResume) onResume(sender);
      });
  restart->setPosition(eng::Vec2{width / 4.0f, restart->getContentSize().height});
  eng::MenuItemSprite* toTitle = eng::MenuItemSprite::create(
      eng::Sprite::create("game_btn_title.png"), eng::Sprite::create("game_btn_title_on.png"),
      [this](eng::Ref* sender) {
        if (onTitle) onTitle(sender);
      });
  toTitle->setPosition(eng::Vec2{width * 3.0f / 4.0f, toTitle->getContentSize().height});
  // Kept only to find the buttons' positions later; these pointers do not own the nodes.
  resumeItem = restart;
  titleItem = toTitle;
  eng::Menu* menu = eng::Menu::create({restart, toTitle});
  menu->setPosition(eng::Vec2{0.0f, 0.0f});
  window->addChild(menu);
  return true;
}

void PauseLayer::show() {
  setVisible(true);
  // Must change along with visibility: a hidden layer that still swallowed touches would block
  // whatever lies beneath it.
  listener->setSwallowTouches(true);
}

void PauseLayer::hide() {
  setVisible(false);
  listener->setSwallowTouches(false);
}

void PauseLayer::back() {
  eng::logf("stage", "pause back");
}

namespace {
// The centre is taken in the node's local space and then converted, so the window's placement is
// included.
eng::Vec2 centreOnScreen(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}
}  // namespace

// Needs a successful init, because the item pointer is null until then.
eng::Vec2 PauseLayer::getResumePosition() const {
  return centreOnScreen(resumeItem);
}

eng::Vec2 PauseLayer::getTitlePosition() const {
  return centreOnScreen(titleItem);
}
