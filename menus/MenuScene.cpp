/*
 * Builds the menu pages, keeps one of them in front and passes it the touches and the back key. A
 * touch that begins while the front page takes input is recorded in pageTouches, and its later
 * phases are passed on only while its id is still there. Both kinds of page switch first cancel
 * the recorded touches, then run the show and hide hooks and move currentLayer. The animated
 * switch also pauses the scene's input until the fade time is over.
 */
#include "menus/MenuScene.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/Event.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/BgmPlayer.h"
#include "foundation/MenuLayer.h"
#include "menus/SceneTouches.h"
#include "menus/SelectLayer.h"
#include "menus/SettingLayer.h"
#include "menus/SnowLayer.h"
#include "menus/TitleLayer.h"
#include "ranking/RankingLayer.h"

namespace {
const char* kTag = "menu";
}

// If only the menu fails, the caller still gets an empty scene; null comes back only when the
// scene itself could not be made.
eng::Scene* MenuScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  MenuScene* menu = MenuScene::create();
  if (scene == nullptr || menu == nullptr) {
    eng::logf(kTag, "menu scene could not be built");
    return scene;
  }
  scene->addChild(menu);
  return scene;
}

MenuScene* MenuScene::create() {
  return eng::createAutoreleased<MenuScene>();
}

bool MenuScene::init() {
  if (!BaseScene::init()) return false;

  // Every page is built now and kept until the scene ends, so each sends its screen view
  // whenever a menu scene is built.
  if (!addPage(TitleLayer::create(this), FRONT_Z)) return false;
  // The order of these calls has to match the LAYER values, because getPage uses the value as an
  // index into pages.
  if (!addPage(RankingLayer::create(this), BEHIND_Z)) return false;
  if (!addPage(SettingLayer::create(this), BEHIND_Z)) return false;
  if (!addPage(SelectLayer::create(this), BEHIND_Z)) return false;

  currentLayer = LAYER_TITLE;
  currentPage()->showAnimationStart();

  SceneTouches::listen(this);

  BgmPlayer::getInstance().playBgm("m706_title.mp3", true);

  snowLayer = SnowLayer::create();
  // The snow is optional: without it the pointer stays null and touches simply throw no burst.
  if (snowLayer != nullptr) addChild(snowLayer, SNOW_Z);
  return true;
}

bool MenuScene::addPage(MenuLayer* page, int z) {
  if (page == nullptr) {
    // The size before the push is the index the failed page would have had.
    eng::logf(kTag, "menu page %zu could not be built", pages.size());
    return false;
  }
  addChild(page, z);
  pages.pushBack(page);
  return true;
}

MenuLayer* MenuScene::getPage(LAYER layer) const {
  // With four pages the valid values are 0 to 3; -1 or 4 gives null, which the page switches treat
  // as a refusal.
  if (layer < 0 || layer >= static_cast<int>(pages.size())) return nullptr;
  return pages.at(layer);
}

MenuLayer* MenuScene::currentPage() const {
  return getPage(currentLayer);
}

bool MenuScene::isInFront(const MenuLayer* page) const {
  return page != nullptr && currentPage() == page;
}

void MenuScene::cancelPageTouches(MenuLayer* page) {
  std::map<int, eng::Vec2> held;
  // Emptying the member before any handler runs means a handler that leads back here finds nothing
  // to cancel twice. The touches below live on the stack, so a page must not keep their pointers.
  held.swap(pageTouches);
  if (page == nullptr) return;
  eng::Event event(eng::Event::Type::Touch);
  for (const auto& [id, location] : held) {
    eng::Touch touch(id, location);
    page->onTouchCancelled(&touch, &event);
  }
}

void MenuScene::setLayerAnimation(LAYER layer) {
  eng::logf(kTag, "setLayerAnimation %d -> %d", currentLayer, layer);
  MenuLayer* newPage = getPage(layer);
  MenuLayer* oldPage = currentPage();
  if (newPage == nullptr || oldPage == nullptr) {
    eng::logf(kTag, "no menu page %d", layer);
    return;
  }

  // Nothing the old page holds may act once it has left the front.
  cancelPageTouches(oldPage);
  // The new page starts transparent in front of the still opaque old one, so the fade blends the
  // two without showing an empty background.
  newPage->setOpacity(0);
  newPage->setLocalZOrder(FRONT_Z);
  newPage->showAnimationStart();
  newPage->runAction(
      eng::Sequence::create(eng::FadeIn::create(SWITCH_TIME),
                            eng::CallFunc::create([newPage] { newPage->showAnimationEnd(); })));

  oldPage->setLocalZOrder(BEHIND_Z);
  oldPage->hideAnimationStart();
  // The old page stays opaque behind the new one; touches come back once it has gone behind.
  oldPage->runAction(eng::Sequence::create(
      eng::DelayTime::create(SWITCH_TIME), eng::CallFunc::create([this, oldPage] {
        oldPage->hideAnimationEnd();
        eng::InputDispatcher::getInstance()->resumeTarget(this);
      })));

  // Changes at once, while the fade is still running: isInFront already names the new page during
  // the fade, though it still named the old one inside the two start hooks.
  currentLayer = layer;
  // Both the touch listener and the back-key listener have the scene as their target.
  eng::InputDispatcher::getInstance()->pauseTarget(this);
}

void MenuScene::setLayer(LAYER layer) {
  eng::logf(kTag, "setLayer %d -> %d", currentLayer, layer);
  MenuLayer* newPage = getPage(layer);
  MenuLayer* oldPage = currentPage();
  if (newPage == nullptr || oldPage == nullptr) {
    eng::logf(kTag, "no menu page %d", layer);
    return;
  }
  cancelPageTouches(oldPage);
  // Without a fade both hooks of a page run back to back. currentLayer moves last, so inside all
  // four hooks currentPage is still the old page.
  newPage->showAnimationStart();
  newPage->showAnimationEnd();
  newPage->setLocalZOrder(FRONT_Z);
  oldPage->hideAnimationStart();
  oldPage->hideAnimationEnd();
  oldPage->setLocalZOrder(BEHIND_Z);
  currentLayer = layer;
}

void MenuScene::back() {
  if (MenuLayer* page = currentPage()) page->back();
}

bool MenuScene::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  eng::logf(kTag, "MenuScene::onTouchBegan");
  if (snowLayer != nullptr) snowLayer->touchSnow(touch);
  MenuLayer* page = currentPage();
  if (page != nullptr && page->isTakingInput()) {
    pageTouches[touch->getId()] = touch->getLocation();
    page->onTouchBegan(touch, event);
  }
  // Accepted even when the page takes no input; such a touch is missing from pageTouches, so its
  // later phases are dropped.
  return true;
}

void MenuScene::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  auto held = pageTouches.find(touch->getId());
  if (held == pageTouches.end()) return;
  MenuLayer* page = currentPage();
  if (page == nullptr) return;
  if (!page->isTakingInput()) {
    // A dialog may have opened since the touch began. The id goes first, so the finger's later
    // release finds no entry and the page gets just this one cancel.
    pageTouches.erase(held);
    page->onTouchCancelled(touch, event);
    return;
  }
  held->second = touch->getLocation();
  page->onTouchMoved(touch, event);
}

void MenuScene::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  // erase is lookup and removal in one: 0 means the page never held this touch or has already had
  // its cancel.
  if (pageTouches.erase(touch->getId()) == 0) return;
  MenuLayer* page = currentPage();
  if (page == nullptr) return;
  if (page->isTakingInput()) {
    page->onTouchEnded(touch, event);
  } else {
    page->onTouchCancelled(touch, event);
  }
}

void MenuScene::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  if (pageTouches.erase(touch->getId()) == 0) return;
  if (MenuLayer* page = currentPage()) page->onTouchCancelled(touch, event);
}
