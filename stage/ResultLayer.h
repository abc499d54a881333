#pragma once
// The result screen opened over a finished stage. At creation it turns the run into saved
// progress, posts the score, builds its window and ends the run record; then its two gauges
// count up frame by frame and its continue button leaves for the menu. Its nodes belong to
// its scene graph; it keeps raw pointers to the ones it updates and owns the gauge counters.

#include <memory>
#include <string>
#include <vector>

#include "foundation/ModalLayer.h"

namespace eng {
class ProgressBar;
class Sprite;
}  // namespace eng

class ResultExpGauge;
class ResultSupportGauge;
class WidthVariableNumber;

class ResultLayer : public ModalLayer {
 public:
  static ResultLayer* create();

  ResultLayer();
  ~ResultLayer() override;

  bool init() override;
  void back() override;
  virtual eng::Sprite* getBackWindow() const;

  void resultLogic();
  void sendData();
  void createUI();
  void animExpGauge();
  void updateGauge(float dt);
  void updateGaugeHeart(float dt);
  static float getPercentForNextLvExp(int exp, int lo, int hi);

  // What the window shows now: its messages and the numbers as far as they have counted.
  const std::vector<std::string>& getMessages() const { return messages; }
  int getScore() const { return score; }
  int getShownExp() const;
  int getShownLevel() const;
  float getShownSupport() const;
  bool isCounting() const;
  eng::ProgressBar* getExpBar() const { return expBar; }
  eng::ProgressBar* getSupportBar() const { return supportBar; }
  WidthVariableNumber* getLevelNumber() const { return levelNumber; }
  WidthVariableNumber* getExpNumber() const { return expNumber; }
  WidthVariableNumber* getSupportNumber() const { return supportNumber; }

  static constexpr const char* GAUGE_KEY = "updateGauge";
  static constexpr const char* GAUGE_HEART_KEY = "updateGaugeHeart";
  // Node names, so the parts can be found in the scene graph.
  static constexpr const char* HIGH_SCORE_MARK = "highScore";
  static constexpr const char* LEVEL_UP_MARK = "levelUp";
  static constexpr const char* DIALOG_NAME = "dialog";
  static constexpr const char* CONTINUE_NAME = "continue";

 private:
  eng::ProgressBar* createBar(float x, float y, float percent);
  void showLevelUpMark();
  void leaveToMenu();

  std::vector<std::string> messages;
  int score = 0;
  eng::Sprite* window = nullptr;
  eng::ProgressBar* expBar = nullptr;
  WidthVariableNumber* levelNumber = nullptr;
  WidthVariableNumber* expNumber = nullptr;
  std::unique_ptr<ResultExpGauge> expGauge;
  eng::ProgressBar* supportBar = nullptr;
  WidthVariableNumber* supportNumber = nullptr;
  std::unique_ptr<ResultSupportGauge> supportGauge;
  bool expCounting = false;
  bool supportCounting = false;
};
