/*
 * Keeps one run record behind a file-local pointer, built on first request, and passes a
 * record-breaking score on to the game data as soon as it is set.
 */
#include "foundation/PlayData.h"

#include "foundation/GameData.h"

namespace {
PlayData* current = nullptr;
}

PlayData* PlayData::getInstance() {
  if (current == nullptr) {
    current = new PlayData();
    current->init();
  }
  return current;
}

void PlayData::destructInstance() {
  // Pointers handed out earlier dangle after this; clearing `current` is what makes the next
  // request build a new record instead of returning freed memory.
  delete current;
  current = nullptr;
}

bool PlayData::init() {
  updateHighScore = false;
  stageClear = false;
  score = 0;
  selectedStageNum = 0;
  return true;
}

bool PlayData::getUpdateHighScore() const {
  return updateHighScore;
}
void PlayData::setUpdateHighScore(bool updated) {
  updateHighScore = updated;
}
bool PlayData::getStageClear() const {
  return stageClear;
}
void PlayData::setStageClear(bool cleared) {
  stageClear = cleared;
}
int PlayData::getBossHP() const {
  return bossHP;
}
void PlayData::setBossHP(int hp) {
  bossHP = hp;
}
int PlayData::getSelectedStageNum() const {
  return selectedStageNum;
}
void PlayData::setSelectedStageNum(int index) {
  selectedStageNum = index;
}

void PlayData::setScore(int value) {
  score = value;
  GameData* data = GameData::getInstance();
  // Strictly greater: with 5000 stored, a score of 5000 changes nothing, while 5001 raises the
  // flag and is stored. A lower score does not clear a flag raised earlier.
  if (value > data->getHighScore()) {
    updateHighScore = true;
    data->setHighScore(data->getStage(), data->getDifficult(), value);
  }
}

int PlayData::getScore() const {
  return score;
}
