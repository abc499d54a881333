#pragma once

#include "foundation/ModalLayer.h"

class TapSprite;

// The personal record window of the ranking page: stored high score and best rank of the
// selection page's stage and difficulty, the score and rank shown on the page, and the stages
// played. Values are read once, at creation. Its nodes are its children.
class LogLayer : public ModalLayer {
 public:
  static LogLayer* create(int score, int rank);
  using ModalLayer::init;
  bool init(int score, int rank);

  void createUI(int score, int rank);
  void back() override;

  TapSprite* getBackButton() const { return backButton; }

 private:
  TapSprite* backButton = nullptr;
};
