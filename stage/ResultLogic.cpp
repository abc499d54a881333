/*
 * Settles what a run earns: experience, new equipment, difficulty unlocks and a new character.
 * apply takes the values before the run, adds the score, compares the result with those values
 * and, for a cleared stage, goes on to applyClear; both append the player's messages to one
 * Outcome. Progress itself lives in GameData, so calling apply twice for one run would add the
 * score twice.
 */
#include "stage/ResultLogic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/AppPlatform.h"
#include "foundation/Common.h"
#include "foundation/GameData.h"

namespace {

constexpr const char* kTag = "ResultLayer";

// Rows are indexed by the player value, as are the names below, so both tables must follow the
// order of Util::PLAYER.
constexpr std::array<ResultLogic::Equipment, Util::PLAYER_COUNT> kNewAttack = {{
    {Util::BULLET_TYPE(0), Util::BULLET_TYPE(1), Util::BULLET_TYPE(7)},
    {Util::BULLET_TYPE(8), Util::BULLET_TYPE(10), Util::BULLET_TYPE(15)},
    {Util::BULLET_TYPE(16), Util::BULLET_TYPE(19), Util::BULLET_TYPE(22)},
    {Util::BULLET_TYPE(24), Util::BULLET_TYPE(25), Util::BULLET_TYPE(29)},
    {Util::BULLET_TYPE(32), Util::BULLET_TYPE(33), Util::BULLET_TYPE(37)},
    {Util::BULLET_TYPE(40), Util::BULLET_TYPE(41), Util::BULLET_TYPE(45)},
}};

// If PLAYER_COUNT grows without a new name here, the code still compiles, but the extra entry is a
// null pointer from which characterName would build a string.
constexpr std::array<const char*, Util::PLAYER_COUNT> kNames = {"ナルハ", "エリー",   "ルーシ",
                                                                "ミカ",   "オックス", "ガヴィリ"};

constexpr const char* kSlotLogs[ResultLogic::kSlots] = {
    "プレイヤー 弾1 LvUp", "プレイヤー 弾2 LvUp", "プレイヤー 弾3 LvUp"};

// Only the four characters offered for play are tracked by the analytics.
constexpr int kAnalyticsCharacters = 4;
// Distinct stage-and-difficulty pairs to clear before the third character opens.
constexpr int kClearsForThirdCharacter = 9;

}  // namespace

ResultLogic::Outcome ResultLogic::apply(int score, bool stageClear, const Analytics& analytics) {
  GameData* data = GameData::getInstance();
  const Util::PLAYER player = data->getPlayer();
  Outcome outcome;

  // Everything up to addExp is the state before the run. Reading any of it later would hide level
  // gains and give the gauges the wrong start.
  const int level0 = data->getLevel();
  const auto slots0 = slotLevels(player);
  outcome.startLevel = level0;
  outcome.startExp = data->getExp();
  outcome.oldSupPercent = data->getSupPercent();

  data->addExp(score);

  const int level1 = data->getLevel();
  // Taken before any new equipment is set, so a replaced bullet is not mistaken for a slot that
  // gained a level.
  const auto slots1 = slotLevels(player);
  if (level1 > level0) {
    eng::logf(kTag, "プレイヤー LvUp");
    if (player >= 0 && player < kAnalyticsCharacters) {
      sendEvent(analytics, "lvlup", data->getPlayerString(player), Common::to_string(level1));
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    if (slots1[i] > slots0[i]) eng::logf(kTag, "%s", kSlotLogs[i]);
  }

  // A character value outside the table has no equipment to read: it gets no new attack.
  const auto bullets = data->getBullets();
  // Tests the level reached, not whether it rose in this run: a player already at level 2 or more
  // whose second slot is empty gets the equipment too. The size test must come before bullets[1]
  // is read.
  if (Util::isPlayer(player) && bullets.size() >= kSlots && bullets[1] == Util::BULLET_TYPE_NONE &&
      level1 > 1) {
    const Equipment row = newAttack(player);
    data->setBullets(std::vector<Util::BULLET_TYPE>(row.begin(), row.end()));
    outcome.messages.push_back(characterName(player) + "が新しい攻撃を習得しました！");
  }

  // Comes after the experience part, so unlock messages follow the message about a new attack.
  if (stageClear) applyClear(outcome, analytics);
  // A supplied callback replaces the platform call; without one the view goes to AppPlatform. It
  // is reported whether or not the stage was cleared.
  if (analytics.view) {
    analytics.view("result");
  } else {
    AppPlatform::SendAppView("result");
  }
  return outcome;
}

// Only the score is passed in; the other fields come from GameData as it stands at the time of the
// call.
ranking::NtScore ResultLogic::scoreRecord(int score) {
  GameData* data = GameData::getInstance();
  ranking::NtScore record;
  record.id = data->getUUID();
  record.name = data->getUserName();
  record.stage = data->getStage();
  record.dif = data->getDifficult();
  record.score = score;
  record.pid = data->getPlayer();
  record.sid = data->getSupport();
  return record;
}

void ResultLogic::sendEvent(const Analytics& analytics, const std::string& category,
                            const std::string& action, const std::string& label) {
  if (analytics.event) {
    analytics.event(category, action, label);
  } else {
    AppPlatform::SendEvent(category, action, label);
  }
}

void ResultLogic::applyClear(Outcome& outcome, const Analytics& analytics) {
  GameData* data = GameData::getInstance();
  const Util::STAGE stage = data->getStage();
  const Util::DIFFICULT dif = data->getDifficult();
  // A stage or difficulty outside the game's range matches no rule: no event, count or unlock.
  if (!Util::isStage(stage) || !Util::isDifficult(dif)) return;
  sendEvent(analytics, data->getStageString(stage), "clear", data->getDifficultString(dif));
  // Must precede the getStageClearSum test below, so that this clear can be the one that opens the
  // character.
  data->addStageClear(stage, dif);

  // Read once, so a single clear opens one difficulty at most. Each branch requires the exact
  // current unlock state: clearing hard again after hell has opened changes nothing and repeats no
  // message.
  const Util::DIFFICULT_UNLOCK unlock = data->getStageDifficultUnlock(stage);
  if (dif == Util::DIFFICULT_HARD && unlock == Util::DIFFICULT_UNLOCK_HARD) {
    data->setStageDifficultUnlock(stage, Util::DIFFICULT_UNLOCK_HELL);
    outcome.messages.push_back("難易度:HELLが解放されました！");
  } else if (dif == Util::DIFFICULT_HELL && unlock == Util::DIFFICULT_UNLOCK_HELL) {
    data->setStageDifficultUnlock(stage, Util::DIFFICULT_UNLOCK_GOD);
    outcome.messages.push_back("難易度:GODが解放されました！");
  }

  // The comparison is strict: a sum of 9 opens nothing, 10 does.
  if (data->getStageClearSum() > kClearsForThirdCharacter) {
    const auto unlocked = data->getUnlockedCharacter();
    // Without this search, each later clear would unlock the character and announce it again.
    if (std::find(unlocked.begin(), unlocked.end(), Util::PLAYER_LUC) == unlocked.end()) {
      data->setUnlockedCharacter(Util::PLAYER_LUC);
      outcome.messages.push_back("ルーシが使用可能になりました！");
    }
  }
}

// at() throws for a value outside the table, including a negative one, which becomes a huge index;
// apply checks isPlayer before calling.
ResultLogic::Equipment ResultLogic::newAttack(Util::PLAYER player) {
  return kNewAttack.at(static_cast<std::size_t>(player));
}

std::string ResultLogic::characterName(Util::PLAYER player) {
  return Util::isPlayer(player) ? kNames[static_cast<std::size_t>(player)] : "";
}

std::array<int, ResultLogic::kSlots> ResultLogic::slotLevels(Util::PLAYER player) {
  GameData* data = GameData::getInstance();
  const auto bullets = data->getBullets(player);
  std::array<int, kSlots> levels{1, 1, 1};
  // Without equipment (a character outside the table) every slot counts as level 1.
  for (int i = 0; i < kSlots && i < static_cast<int>(bullets.size()); ++i) {
    levels[i] = data->getBulletLevel(bullets[i], player);
  }
  return levels;
}
