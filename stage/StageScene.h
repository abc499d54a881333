#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "foundation/BaseScene.h"
#include "foundation/Util.h"
#include "stage/ObjectLoader.h"

namespace eng {
class Event;
class MenuItemToggle;
class Node;
class ProgressBar;
class Scene;
class Touch;
}  // namespace eng

class AdvLayer;
class BasePlayer;
class DamageAnimation;
class FullAnimation;
class ModalLayer;
class PauseLayer;
class SkillWindow;
class StageObject;
class TapSprite;
class WidthVariableNumber;

// The play scene of one stage and the hub every stage actor holds a raw pointer to. It owns the
// actor lists (retaining), the pending enemy bullets and the layout loader; it keeps raw pointers
// to its HUD nodes and its two characters, which its scene graph owns. Its per-frame step is the
// only driver of play; actors act on the stage only through the services below.
class StageScene : public BaseScene, public Util {
 public:
  enum STAGE_STATE { SCROLL = 0, BOSS_STOP = 1, BOSS_DEFEATED = 2, CLEARED = 3 };
  enum GAME_STATE { IN_PLAY = 0, SKILL_STOP = 1, DEAD = 2 };

  using ObjectList = eng::RefVector<StageObject>;

  // A plain scene holding one new stage, built from the choices stored in GameData.
  static eng::Scene* createScene();
  static StageScene* create();
  // Layout file of a stage and difficulty, e.g. "ms7e12.txt" for stage 1 on hard.
  static std::string getLayoutFileName(int stage, int difficulty);

  StageScene();
  ~StageScene() override;

  bool init() override;
  void update(float dt) override;
  void back() override;

  // Lists, characters and states. Vector getters return retaining copies; setters replace.
  virtual ObjectList getEnemyBullets() const;
  virtual void setEnemyBullets(ObjectList bullets);
  virtual ObjectList getMineBullets() const;
  virtual void setMineBullets(ObjectList bullets);
  virtual ObjectList getEnemys() const;
  virtual void setEnemys(ObjectList enemies);
  virtual BasePlayer* getPlayer() const;
  virtual void setPlayer(BasePlayer* player);
  virtual BasePlayer* getSupPlayer() const;
  virtual void setSupPlayer(BasePlayer* player);
  virtual ObjectList getDropItem() const;
  virtual void setDropItem(ObjectList items);
  virtual STAGE_STATE getStageState() const;
  virtual void setStageState(STAGE_STATE state);
  virtual GAME_STATE getGameState() const;
  virtual void setGameState(GAME_STATE state);

  // Services for the actors.
  void addEnemyBullet(StageObject* bullet);  // joins the enemy bullets at the end of the frame
  void addMineBullet(StageObject* bullet);   // refused when dead or once the boss is defeated
  void addFreezeBullet(int frames);          // freezes every enemy and boss present
  void addEnemy(StageObject* enemy);
  void addDropItem(StageObject* item);
  void showDialog(std::string text, int frames);  // the skill banner
  bool isStop() const;                            // stage state is not SCROLL
  bool isClear() const;                           // stage state is CLEARED
  bool isPause() const;                           // stopped, in a skill stop or dead
  void skillStop(bool on);
  void addSkillPoint(int points);
  void addHeartPoint(int points);
  bool canSkill() const;
  void useSkill();
  bool canHeart() const;
  void useHeart();
  void updateHPGauge(int hp);
  void updateBossHPGauge(int hp);
  void addScore(int points);
  void scoreAnimation(int points, eng::Vec2 position);
  void damageEffect();
  void showResult();

  // Takes at most one due layout record and acts on it.
  void checkSpawnEnemy();

  // Touch handlers of the stage's multi-touch listener.
  void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
  void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);

  // HUD button callbacks.
  void pressSkillButton(TapSprite* sender);
  void pressHeartButton(TapSprite* sender);
  void pressPauseButton(eng::Ref* sender);

  // Read-only views for the HUD checks and scenario tests.
  int getScore() const { return score; }
  int getSkillPoint() const { return skillPoint; }
  int getHeartPoint() const { return heartPoint; }
  bool getStopFlag() const { return stopFlag; }
  eng::Node* getGameLayer() const { return gameLayer; }
  eng::Node* getMapNode() const { return mapNode; }
  ModalLayer* getCurrentModal() const { return currentModal; }
  AdvLayer* getAdvLayer() const { return advLayer; }
  ObjectLoader* getObjectLoader() const { return objectLoader; }
  const ObjectList& getPendingEnemyBullets() const { return pendingEnemyBullets; }
  const std::vector<int>& getSteeringTouches() const { return steeringTouches; }
  eng::ProgressBar* getHPBar() const { return hpBar; }
  eng::ProgressBar* getBossHPBar() const { return bossHpBar; }
  eng::ProgressBar* getSkillBar() const { return skillBar; }
  eng::ProgressBar* getHeartBar() const { return heartBar; }
  FullAnimation* getSkillGlow() const { return skillGlow; }
  FullAnimation* getHeartGlow() const { return heartGlow; }
  WidthVariableNumber* getScoreNumber() const { return scoreNumber; }
  WidthVariableNumber* getHPNumber() const { return hpNumber; }
  SkillWindow* getSkillWindow() const { return skillWindow; }
  PauseLayer* getPauseLayer() const { return pauseLayer; }
  eng::MenuItemToggle* getPauseToggle() const { return pauseToggle; }
  TapSprite* getSkillButton() const { return skillButton; }
  TapSprite* getHeartButton() const { return heartButton; }

 private:
  void createHUD();
  void createMap();
  void createCharacters();
  void createPauseWindow();
  void registerInput();
  void bindButtons();
  void sendStartAnalytics();
  void takeOpeningMusic();
  void spawnBoss(int boss, eng::Vec2 point);
  void createBossGauge();
  void startGameOver();
  void resumeFromPause();
  void stepList(ObjectList& list);
  void refreshGauge(eng::ProgressBar* bar, FullAnimation* glow, int points);

  ObjectList enemyBullets;
  ObjectList mineBullets;
  ObjectList enemys;
  BasePlayer* player = nullptr;
  BasePlayer* supPlayer = nullptr;
  ObjectList dropItems;
  STAGE_STATE stageState = SCROLL;
  GAME_STATE gameState = IN_PLAY;
  ObjectList pendingEnemyBullets;
  TapSprite* skillButton = nullptr;
  FullAnimation* skillGlow = nullptr;
  TapSprite* heartButton = nullptr;
  FullAnimation* heartGlow = nullptr;
  eng::Node* gameLayer = nullptr;
  eng::Node* mapNode = nullptr;
  ObjectLoader* objectLoader = nullptr;
  bool stopFlag = false;
  int score = 0;
  WidthVariableNumber* scoreNumber = nullptr;
  WidthVariableNumber* hpNumber = nullptr;
  eng::ProgressBar* hpBar = nullptr;
  eng::ProgressBar* bossHpBar = nullptr;
  eng::ProgressBar* skillBar = nullptr;
  eng::ProgressBar* heartBar = nullptr;
  int skillPoint = 0;
  int heartPoint = 0;
  // The pair's support percent, read once: it only changes on the result screen.
  int supPercent = 0;
  SkillWindow* skillWindow = nullptr;
  std::vector<int> steeringTouches;
  eng::MenuItemToggle* pauseToggle = nullptr;
  PauseLayer* pauseLayer = nullptr;
  ModalLayer* currentModal = nullptr;
  AdvLayer* advLayer = nullptr;
  DamageAnimation* damageAnimation = nullptr;
};
