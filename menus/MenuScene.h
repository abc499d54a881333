#pragma once

#include <map>

#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"
#include "foundation/BaseScene.h"
#include "foundation/MenuPageHost.h"

namespace eng {
class Event;
class Scene;
class Touch;
class TouchListener;
}  // namespace eng

class MenuLayer;
class SnowLayer;

// The scene of all menus: builds its four pages at once and keeps them for its whole life,
// one in front at z-order 2, the others behind at 1. It owns the only touch listener of the
// menus and throws a snow burst at every touch-down. A touch belongs to the page that was in
// front when it began and takes input then: that page gets all its phases, and when the page
// leaves the front or a dialog opens over it, the touch ends there as a cancel; its later phases
// go nowhere. The pages and the snow layer are its children; the page list retains them too.
class MenuScene : public BaseScene, public MenuPageHost {
 public:
  static constexpr int FRONT_Z = 2;
  static constexpr int BEHIND_Z = 1;
  static constexpr int SNOW_Z = 4;
  static constexpr float SWITCH_TIME = 0.3f;
  static constexpr int PAGE_COUNT = 4;

  // A plain scene holding one new menu scene on its title page.
  static eng::Scene* createScene();
  static MenuScene* create();
  bool init() override;

  // Brings a page to the front with a fade; touches and the back key are ignored meanwhile.
  void setLayerAnimation(LAYER layer) override;
  // The same at once, without a fade.
  void setLayer(LAYER layer);
  void back() override;

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

  LAYER getCurrentLayer() const { return currentLayer; }
  MenuLayer* getPage(LAYER layer) const;
  bool isInFront(const MenuLayer* page) const override;
  SnowLayer* getSnowLayer() const { return snowLayer; }

 private:
  bool addPage(MenuLayer* page, int z);
  MenuLayer* currentPage() const;
  // The touches the page in front holds end there as cancels.
  void cancelPageTouches(MenuLayer* page);

  eng::RefVector<MenuLayer> pages;
  SnowLayer* snowLayer = nullptr;
  LAYER currentLayer = LAYER_TITLE;
  // The touches the page in front holds, by id, with their last location.
  std::map<int, eng::Vec2> pageTouches;
};
