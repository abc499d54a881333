#pragma once

#include "engine/core/RefVector.h"
#include "foundation/MenuLayer.h"

class FlipButton;
class MenuScene;
class Snow;

// The title page of the menu scene: background, logo, three cards that lead to the other
// pages, up to 30 falling flakes while the page is in front, and on the first title page of the
// process the splash overlay. The menu scene owns the page; the page's nodes are its children.
class TitleLayer : public MenuLayer {
 public:
  static constexpr size_t MAX_FLAKES = 30;

  static TitleLayer* create(MenuScene* scene);
  using MenuLayer::init;
  bool init(MenuScene* scene);
  void createUI();

  void update(float dt) override;
  void updateSnow();
  void fallSnow();

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void back() override;
  void showAnimationStart() override;
  void hideAnimationEnd() override;

  const eng::RefVector<FlipButton>& getCards() const { return cards; }
  size_t getFlakeCount() const { return flakes.size(); }

 private:
  // Sets the flake falling and adds it at a random depth.
  void addFlake(Snow* flake);
  FlipButton* addCard(const char* front, const char* back, int z, std::function<void()> action);

  MenuScene* scene = nullptr;
  eng::RefVector<FlipButton> cards;
  eng::RefVector<Snow> flakes;
};
