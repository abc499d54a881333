#pragma once

#include <functional>
#include <vector>

#include "engine/core/RefVector.h"
#include "foundation/ModalLayer.h"
#include "foundation/Util.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

class SelectFlipButton;
class TapSprite;
class WidthVariableNumber;

// The selection page's difficulty picker: one card per difficulty the current stage offers,
// the stored choice on its back, and the stage's high score for the card under the finger.
// Touching a card stores that difficulty at once; OK runs the page's refresh and closes. The
// dialog swallows every touch while open; its nodes are its children.
class SelectDifficultLayer : public ModalLayer {
 public:
  using Callback = std::function<void()>;

  static constexpr float GAP = 20.0f;

  static SelectDifficultLayer* create(Callback callback);
  using ModalLayer::init;
  bool init(Callback callback);
  void createUI();
  void addHardLayout();
  void addHellLayout();
  void addGodLayout();

  // The radio rule: the front-most card hit wins and turns to its back, every other to its front.
  void checkOnTouch(eng::Touch* touch, eng::Event* event);
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  void back() override;

  // The card of a difficulty, or null when the stage does not offer it.
  SelectFlipButton* getCard(Util::DIFFICULT difficult) const;
  size_t getCardCount() const { return cards.size(); }
  WidthVariableNumber* getHighScore() const { return highScore; }
  TapSprite* getOkButton() const { return okButton; }

 private:
  SelectFlipButton* addCard(Util::DIFFICULT difficult);
  void place(eng::Node* node, float x, float y);
  void placeCaption(float y);
  void ok();

  eng::Sprite* scoreCaption = nullptr;
  WidthVariableNumber* highScore = nullptr;
  eng::RefVector<SelectFlipButton> cards;
  // The difficulty of each card, index for index: a card whose picture is missing is left out.
  std::vector<Util::DIFFICULT> cardDifficults;
  TapSprite* okButton = nullptr;
  Callback callback;
};
