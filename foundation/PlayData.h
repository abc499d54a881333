#pragma once

// The record of one run: stage-strip position, the boss's full HP, the clear flag, the final
// score and whether it beat the stored high score. Kept in memory only; the result screen
// ends the record with destructInstance() and the next getInstance() starts a fresh one.
class PlayData final {
 public:
  static PlayData* getInstance();
  static void destructInstance();

  bool init();

  virtual bool getUpdateHighScore() const;
  virtual void setUpdateHighScore(bool updated);
  virtual bool getStageClear() const;
  virtual void setStageClear(bool cleared);
  virtual int getBossHP() const;
  virtual void setBossHP(int hp);
  virtual int getSelectedStageNum() const;
  virtual void setSelectedStageNum(int index);

  // Stores the score; a score above the stored high score becomes the new high score at once.
  void setScore(int score);
  int getScore() const;

 private:
  PlayData() = default;

  bool updateHighScore = false;
  bool stageClear = false;
  int bossHP = 0;
  int selectedStageNum = 0;
  int score = 0;
};
