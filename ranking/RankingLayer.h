#pragma once

#include "engine/core/RefVector.h"
#include "foundation/MenuLayer.h"
#include "foundation/Util.h"
#include "ranking/NetworkData.h"

class DifficultLayer;
class MenuPageHost;
class SwipeWindow;
class TableScroll;
class TapSprite;
class WidthVariableNumber;

// The online ranking page of the menu scene: a carousel of the ranked stages, a difficulty
// picker, the top list or the list around the player for that pair, the player's own rank and
// score, the record window and, on a visit without a ranking name, the name dialog. The menu
// scene owns the page; every node (list and dialogs included) is its child, the fields only
// point at them. Server replies reach it through callbacks that hold it weakly.
class RankingLayer : public MenuLayer, public Util {
 public:
  enum LIST_MODE : int { TOP_LIST = 0, NEAR_LIST = 1 };

  static constexpr int DIALOG_Z = 3;
  static constexpr int LIST_Z = 1;

  static RankingLayer* create(MenuPageHost* scene);
  using MenuLayer::init;
  bool init(MenuPageHost* scene);

  void createUI();
  void updateUI(Util::DIFFICULT difficulty);
  void loadRanking();
  void addTopContent(NetworkData::NtTopRanking reply);
  void addNearContent(NetworkData::NtNearRanking reply);

  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void back() override;
  void showAnimationEnd() override;
  void hideAnimationEnd() override;

  int getListMode() const { return listMode; }
  int getStage() const { return stage; }
  int getDifficult() const { return difficulty; }
  const eng::RefVector<TapSprite>& getButtons() const { return buttons; }
  SwipeWindow* getCarousel() const { return carousel; }
  TableScroll* getRankingList() const { return rankingList; }
  WidthVariableNumber* getRankNumber() const { return rankNumber; }
  WidthVariableNumber* getScoreNumber() const { return scoreNumber; }
  DifficultLayer* getDifficultLayer() const { return difficultLayer; }

 private:
  void addCarousel();
  TapSprite* addButton(const char* normal, const char* pressed);
  void showList(const std::vector<NetworkData::NtRankingUser>& rows);
  bool isShownPair(int replyStage, int replyDifficulty) const;
  void openDifficultLayer();
  void openLogLayer();
  void openNameDialog();
  void leave();
  void selectStage(int stage);
  void placeRankNumber();

  int listMode = TOP_LIST;
  int stage = 0;
  int difficulty = 0;
  MenuPageHost* menuScene = nullptr;
  eng::RefVector<TapSprite> buttons;
  SwipeWindow* carousel = nullptr;
  TapSprite* difficultyButton = nullptr;
  TableScroll* rankingList = nullptr;
  WidthVariableNumber* rankNumber = nullptr;
  float rankRoomLeft = 0;  // where the room of the rank number begins: the list toggle's edge
  WidthVariableNumber* scoreNumber = nullptr;
  DifficultLayer* difficultLayer = nullptr;
};
