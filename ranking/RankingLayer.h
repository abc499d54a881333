#pragma once

#include "engine/RefVector.h"
#include "foundation/Util.h"
#include "menus/MenuLayer.h"

class MenuScene;
class TapSprite;

// The online ranking page of the menu scene. For now it holds the page's background and its
// back button to the title page; the stage carousel, the lists and the dialogs join it later.
// The menu scene owns the page; the page's nodes are its children.
class RankingLayer : public MenuLayer, public Util {
 public:
  static RankingLayer* create(MenuScene* scene);
  bool init(MenuScene* scene);
  void createUI();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void back() override;
  void showAnimationEnd() override;
  void hideAnimationEnd() override;

 private:
  MenuScene* scene = nullptr;
  eng::RefVector<TapSprite> buttons;
};
