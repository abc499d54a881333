#pragma once

class MenuLayer;

// The index of a menu page in the menu scene's page list.
enum LAYER : int { LAYER_TITLE = 0, LAYER_RANKING = 1, LAYER_SETTING = 2, LAYER_SELECT = 3 };

// What a menu page asks of the menu scene that holds it. The pages of the menus live in the
// folders of their subsystems, the ranking page among them below the menus, so a page reaches its
// scene through this interface rather than through the scene's class. The scene owns its pages.
class MenuPageHost {
 public:
  // Brings a page to the front with a fade; touches and the back key are ignored meanwhile.
  virtual void setLayerAnimation(LAYER layer) = 0;
  virtual bool isInFront(const MenuLayer* page) const = 0;

 protected:
  ~MenuPageHost() = default;
};
