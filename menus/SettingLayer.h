#pragma once

#include <functional>
#include <string>

#include "engine/core/RefVector.h"
#include "foundation/MenuLayer.h"

class MenuScene;
class TapSprite;

// The settings page of the menu scene: three stored settings as pairs of buttons (sound, story
// display, hit-box frames), each storing its value when released, a back button to the title
// page and a button that opens the request form. The menu scene owns the page.
class SettingLayer : public MenuLayer {
 public:
  static SettingLayer* create(MenuScene* scene);
  using MenuLayer::init;
  bool init(MenuScene* scene);
  void createUI();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void back() override;

  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }

 private:
  void addPicture(const std::string& file, float y);
  TapSprite* addButton(const std::string& normal, const std::string& pressed,
                       std::function<void()> action);

  MenuScene* scene = nullptr;
  eng::RefVector<TapSprite> buttons;
};
