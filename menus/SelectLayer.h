#pragma once

#include <functional>
#include <set>

#include "engine/core/RefVector.h"
#include "engine/core/WeakRef.h"
#include "foundation/MenuLayer.h"
#include "foundation/Util.h"

namespace eng {
class Sprite;
}

class FlipButton;
class MenuScene;
class ModalLayer;
class SwipeWindow;
class TapSprite;
class WidthVariableNumber;

// The selection page of the menu scene: the stage strip, the high score, the difficulty button
// and the main and support windows that open the three pickers, and the start card that leaves
// the menus for the opening story or the stage. Every choice is written to GameData as it is
// made; the page only mirrors the strip's position into PlayData. Once a start has begun, the
// page takes nothing more. The menu scene owns the page; the page's nodes (and an open picker)
// are its children, the fields only point at them.
class SelectLayer : public MenuLayer, public Util {
 public:
  static SelectLayer* create(MenuScene* scene);
  using MenuLayer::init;
  bool init(MenuScene* scene);
  void createUI();
  void addMainWindow();
  void addSupportWindow();

  void updateMainWindow();
  void updateSupportWindow();
  void updateDifficultButton();
  void updateMap(Util::STAGE stage);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void back() override;
  void showAnimationStart() override;
  bool isTakingInput() const override;

  SwipeWindow* getStrip() const { return strip; }
  FlipButton* getStartButton() const { return startButton; }
  TapSprite* getDifficultButton() const { return difficultButton; }
  TapSprite* getMainWindow() const { return mainWindow; }
  TapSprite* getSupportWindow() const { return supportWindow; }
  WidthVariableNumber* getHighScore() const { return highScore; }
  ModalLayer* getOpenPicker() const { return openPicker.get(); }
  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }
  // The attack labels of the main (support == false) or support window, rows 0 to 2.
  eng::Sprite* getAttackLabel(bool support, int row) const;

 private:
  struct Window {
    eng::Sprite* labels[3] = {nullptr, nullptr, nullptr};
  };

  // Added to the page and the button list, releasing into the action while the page takes input.
  TapSprite* addButton(TapSprite* button, int z, std::function<void()> action);
  void openPickerLayer(ModalLayer* picker);
  void start();
  // Whether the touch began on the start card and has not ended.
  bool beganOnStart(eng::Touch* touch) const;
  // The label rows and pictures of a window for one character.
  void showCharacter(TapSprite* window, Window& rows, Util::PLAYER character);

  MenuScene* scene = nullptr;
  eng::RefVector<TapSprite> buttons;
  SwipeWindow* strip = nullptr;
  FlipButton* startButton = nullptr;
  TapSprite* difficultButton = nullptr;
  WidthVariableNumber* highScore = nullptr;
  eng::Sprite* mainLabel = nullptr;
  TapSprite* mainWindow = nullptr;
  WidthVariableNumber* levelNumber = nullptr;
  WidthVariableNumber* hpNumber = nullptr;
  Window mainRows;
  eng::Sprite* supportLabel = nullptr;
  TapSprite* supportWindow = nullptr;
  WidthVariableNumber* friendshipNumber = nullptr;
  Window supportRows;
  // The picker removes itself; a weak pointer cannot be left dangling by that.
  eng::WeakRef<ModalLayer> openPicker;
  // Set when the start card has replaced the scene; the menus are on their way out.
  bool starting = false;
  // The touches that began on the start card and have not ended: the only ones it is handed
  // after their touch-down, so a finger that began elsewhere never turns it or starts a run.
  std::set<int> startTouches;
};
