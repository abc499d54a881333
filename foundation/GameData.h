#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/Util.h"

// The save data: every stored setting of the game, read and written straight through to the
// engine's settings store (no cache), the progression rules that change them, and a few
// values kept in memory only. One instance, created at launch and never deleted.
class GameData : public Util {
 public:
  static GameData* getInstance();
  bool init();

  // In memory only.
  virtual bool getStarting() const;
  virtual void setStarting(bool starting);
  virtual eng::Rect getWindowSize() const;
  virtual void setWindowSize(eng::Rect windowSize);
  virtual float getMapScale() const;
  virtual void setMapScale(float mapScale);
  virtual float getMapSpHeight() const;
  virtual void setMapSpHeight(float mapSpHeight);
  virtual float getMapTop() const;
  virtual void setMapTop(float mapTop);
  virtual float getBulletLimit() const;
  virtual void setBulletLimit(float bulletLimit);
  virtual std::vector<Util::STAGE> getRankingStage() const;
  virtual void setRankingStage(std::vector<Util::STAGE> stages);
  virtual std::vector<Util::STAGE> getSelectStage() const;
  virtual void setSelectStage(std::vector<Util::STAGE> stages);

  // Identity.
  std::string getUUID();
  std::string getUserName();
  void setUserName(std::string name);

  // Options.
  Util::ADV_SHOW_TYPE getAdvShowType();
  void setAdvShowType(Util::ADV_SHOW_TYPE type);
  bool getAdvShow(std::string scriptName);
  bool getCollisionVisible();
  void setCollosionVisible(bool visible);
  int getTotalPlay();
  int addTotalPlay();

  // Selection.
  Util::PLAYER getPlayer();
  void setPlayer(Util::PLAYER player);
  Util::STAGE getStage();
  void setStage(Util::STAGE stage);
  Util::DIFFICULT getDifficult(Util::STAGE stage);
  Util::DIFFICULT getDifficult();
  void setDifficult(Util::DIFFICULT difficult, Util::STAGE stage);
  void setDifficult(Util::DIFFICULT difficult);
  Util::DIFFICULT_UNLOCK getStageDifficultUnlock(Util::STAGE stage);
  void setStageDifficultUnlock(Util::STAGE stage, Util::DIFFICULT_UNLOCK unlock);

  // Unlocks.
  std::vector<Util::PLAYER> getUnlockedCharacter();
  void setUnlockedCharacter(Util::PLAYER player);

  // Records.
  int getHighScore(Util::STAGE stage, Util::DIFFICULT difficult);
  int getHighScore();
  void setHighScore(Util::STAGE stage, Util::DIFFICULT difficult, int score);
  int getHighRank(Util::STAGE stage, Util::DIFFICULT difficult);
  void setHighRank(Util::STAGE stage, Util::DIFFICULT difficult, int rank);
  int getStageClearNum(Util::STAGE stage, Util::DIFFICULT difficult);
  int addStageClear(Util::STAGE stage, Util::DIFFICULT difficult);
  int getStageClearSum();

  // Equipment, levels, experience, support.
  std::vector<Util::BULLET_TYPE> getBullets(Util::PLAYER player);
  std::vector<Util::BULLET_TYPE> getBullets();
  void setBullets(std::vector<Util::BULLET_TYPE> set, Util::PLAYER player);
  void setBullets(std::vector<Util::BULLET_TYPE> set);
  int getBulletLevel(Util::BULLET_TYPE type, Util::PLAYER player);
  int getBulletLevel(Util::BULLET_TYPE type);
  int getLevel(Util::PLAYER player);
  int getLevel();
  int getExp(Util::PLAYER player);
  int getExp();
  Util::PLAYER getSupport(Util::PLAYER player);
  Util::PLAYER getSupport();
  void setSupport(Util::PLAYER support);
  int getSupPercent(Util::PLAYER main, Util::PLAYER support);
  int getSupPercent();
  int getHP();

  // Progression rules.
  int getExpForLv(int level);
  int getExpForLvUp();
  void growPlayer(Util::PLAYER player, int points);
  void addExp(int points);
  void growSupportHeart(int value);

  // Word forms; a value outside its range yields "".
  std::string getStageString(Util::STAGE stage);
  std::string getPlayerString(Util::PLAYER player);
  std::string getDifficultString(Util::DIFFICULT difficult);

  void logData();
  void initData();

  static constexpr int EXP_MAX = 80000;
  static constexpr int SUP_PERCENT_MAX = 100;
  static constexpr int LEVEL_MAX = 10;
  static constexpr int BULLET_LEVEL_MAX = 5;

 private:
  GameData() = default;

  // Every stored number is read through one of these. A value kept as anything but an integer
  // (text, a real, NULL) is converted by the store and reported once; then the key's own rules
  // apply, and what breaks them is reported once too.
  int readNumber(const std::string& key, int fallback);
  bool readFlag(const std::string& key, bool fallback);
  // A table index; a damaged (non-integer) entry must also pass damagedAllowed, so that it never
  // opens a choice the save has not unlocked.
  int readIndex(const std::string& key, int fallback, int count,
                const std::function<bool(int)>& damagedAllowed = nullptr);
  int readBounded(const std::string& key, int fallback, int low, int high);
  void reportDamage(const std::string& key, const eng::SettingsStore::Number& stored, int used);
  void writeProgress(const std::string& key, int value);
  Util::BULLET_TYPE readBullet(Util::PLAYER player, int slot);
  std::string bulletEquipKey(Util::PLAYER player, int slot);
  std::string bulletLevelKey(Util::PLAYER player, int slot);
  void seedFirstLaunch();

  bool starting = false;
  eng::Rect windowSize{};
  float mapScale = 0.0f;
  float mapSpHeight = 0.0f;
  float mapTop = 0.0f;
  float bulletLimit = 0.0f;
  std::vector<Util::STAGE> rankingStage;
  std::vector<Util::STAGE> selectStage;
  // Damaged stored numbers already reported, by key, with the stored value that was reported.
  std::map<std::string, std::string> reportedDamage;
  // The store those reports were about; another one is reported afresh.
  unsigned reportedGeneration = 0;
};
