/*
 * Checks how GameData turns rows of the settings store into legal game values, and which rows its
 * setters and growth write back. Cases plant rows through store(), or through SQLite directly,
 * call GameData, then compare both the returned value and the stored row. The store is the state
 * the two sides share, and a row's key is joined from words for character, stage and difficulty,
 * so the key spellings used here are part of what is tested. Cases about damaged rows also capture
 * the log, because a bad value has to be reported once and not on each read. Those that loop over
 * a table wipe the store between entries when rows left by one entry would disturb the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "engine/core/Log.h"
#include "foundation/FreshStore.h"
#include "foundation/GameData.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Set-up order matters: the base fixture first, then the singleton, then the wipe, which removes
// whatever the singleton stored. Wiping earlier would let launch rows leak into cases that expect
// defaults or absent keys.
class GameDataTest : public FreshStore {
 protected:
  // The singleton's launch set-up may write to the store; every case starts after it.
  void SetUp() override {
    FreshStore::SetUp();
    GameData::getInstance();
    wipe();
  }
  GameData* data() { return GameData::getInstance(); }
  // Writes the row directly instead of going through setPlayer. A whole-number row is honoured
  // without its unlock row: the default tests select PLAYER_MIK this way and get that character's
  // attacks.
  void select(Util::PLAYER player) { store()->setInt("player", player); }
};

TEST_F(GameDataTest, FreshStoreReadsTheDefaults) {
  EXPECT_EQ(data()->getLevel(), 1);
  EXPECT_EQ(data()->getExp(), 1);
  EXPECT_EQ(data()->getPlayer(), Util::PLAYER_NAR);
  EXPECT_EQ(data()->getStage(), Util::STAGE_0);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_EASY);
  EXPECT_EQ(data()->getAdvShowType(), Util::ADV_SHOW_ONCE);
  EXPECT_TRUE(data()->getCollisionVisible());
  EXPECT_EQ(data()->getTotalPlay(), 0);
  EXPECT_EQ(data()->getUserName(), "");
  EXPECT_TRUE(data()->getUnlockedCharacter().empty());
  EXPECT_EQ(data()->getHighScore(), 0);
  EXPECT_EQ(data()->getHighRank(Util::STAGE_3, Util::DIFFICULT_GOD), 0);
  EXPECT_EQ(data()->getStageClearSum(), 0);

  // Expected loadout of one character when the store holds nothing but the "player" row.
  struct Case {
    Util::PLAYER player;
    std::vector<Util::BULLET_TYPE> bullets;
    Util::PLAYER support;  // read default while this character is selected
  };
  // Lets the table use the raw numbers that the equip rows hold. The 48 in each middle slot is
  // BULLET_TYPE_NONE, so a new character starts with two attacks and an empty slot between them.
  auto b = [](int v) { return static_cast<Util::BULLET_TYPE>(v); };
  const Case cases[] = {
      {Util::PLAYER_NAR, {b(0), b(48), b(7)}, Util::PLAYER_ERI},
      {Util::PLAYER_ERI, {b(8), b(48), b(15)}, Util::PLAYER_NAR},
      {Util::PLAYER_LUC, {b(16), b(48), b(22)}, Util::PLAYER_NAR},
      {Util::PLAYER_MIK, {b(24), b(48), b(29)}, Util::PLAYER_ERI},
      {Util::PLAYER_OX, {b(32), b(48), b(37)}, Util::PLAYER_OX},
      {Util::PLAYER_GAV, {b(40), b(48), b(45)}, Util::PLAYER_GAV},
  };
  // No wipe is needed between characters, since the loop only overwrites "player" and the reads
  // below must not depend on anything else.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    select(c.player);
    EXPECT_THAT(data()->getBullets(), ElementsAreArray(c.bullets));
    EXPECT_EQ(data()->getSupport(), c.support);
    EXPECT_EQ(data()->getSupPercent(), 0);
    // Equipped attacks read slot level 0 until the first growth; others read 1.
    EXPECT_EQ(data()->getBulletLevel(c.bullets[0]), 0);
    // The attack one above the first is in none of the three default slots, for example 9 when
    // PLAYER_ERI has 8, 48 and 15, so it takes the level for attacks that are not equipped.
    EXPECT_EQ(data()->getBulletLevel(static_cast<Util::BULLET_TYPE>(c.bullets[0] + 1)), 1);
  }
}

TEST_F(GameDataTest, FirstLaunchSeedsSupportPercentsOnlyWhileMissing) {
  // With neither an identifier nor percent rows in the store, init() writes both starting values,
  // 50 and 30. They differ from the 0 that getSupPercent() gives for a missing row.
  data()->init();
  EXPECT_EQ(store()->getInt("eri_sup_nar", -1), 50);
  EXPECT_EQ(store()->getInt("nar_sup_eri", -1), 30);

  // A device whose identifier stays empty must not lose the grown percents at the next launch.
  store()->setString("uuid", "");
  store()->setInt("eri_sup_nar", 70);
  // A stored 0 counts as present. Seeding has to test whether the row exists, not whether its
  // value is zero, or this 0 would turn back into 30.
  store()->setInt("nar_sup_eri", 0);
  data()->init();
  EXPECT_EQ(store()->getInt("eri_sup_nar", -1), 70);
  EXPECT_EQ(store()->getInt("nar_sup_eri", -1), 0);
}

TEST_F(GameDataTest, LaunchWithAnIdentifierLeavesThePercentsAlone) {
  // A stored identifier marks a store that has been launched before, so init() seeds nothing even
  // though the percent rows are missing.
  store()->setString("uuid", "device-1");
  data()->init();
  EXPECT_FALSE(store()->hasKey("eri_sup_nar"));
  EXPECT_EQ(data()->getUUID(), "device-1");
}

// Covers one addExp() call from a given starting total. The new total is stored, the character
// level and three slot levels are looked up from it, and the support percent grows by the points
// divided by 100, rounded toward zero: 799 points give 7, 99 would give 0 and -101 gives -1.
TEST_F(GameDataTest, GrowthFollowsTheTable) {
  // The level starts at totals 1, 800, 2200, 4200, 6700, 9500, 14300, 22100, 37000 and 80000.
  // Slots do not grow together: reaching level 3 raises only the first slot, and level 4 brings
  // the other two up to it.
  struct Case {
    int storedExp;  // INT_MIN: fresh character
    int points;
    int exp;
    int level;
    int slots[3];
    int supportGain;
  };
  const Case cases[] = {
      {INT_MIN, 0, 1, 1, {1, 1, 1}, 0},
      {INT_MIN, 799, 800, 2, {1, 1, 1}, 7},
      {1, 2198, 2199, 2, {1, 1, 1}, 21},
      {2199, 1, 2200, 3, {2, 1, 1}, 0},
      {4000, 200, 4200, 4, {2, 2, 2}, 2},
      {6700, 0, 6700, 5, {3, 2, 2}, 0},
      {9499, 1, 9500, 6, {3, 3, 3}, 0},
      {14300, 0, 14300, 7, {4, 3, 3}, 0},
      {22099, 1, 22100, 8, {4, 4, 4}, 0},
      {36999, 1, 37000, 9, {5, 4, 4}, 0},
      {79999, 5, 80000, 10, {5, 5, 5}, 0},
      // Huge scores cap at the top instead of wrapping around.
      {79999, INT_MAX, 80000, 10, {5, 5, 5}, 100},
      {1, -101, -100, 1, {1, 1, 1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.storedExp << " + " << c.points);
    wipe();
    // Leaving the row out for INT_MIN makes addExp() start from the default total of 1, which is
    // why 799 points reach exactly 800 and level 2.
    if (c.storedExp != INT_MIN) store()->setInt("nar_exp", c.storedExp);
    data()->addExp(c.points);
    EXPECT_EQ(store()->getInt("nar_exp", -1), c.exp);
    EXPECT_EQ(store()->getInt("nar_lv", -1), c.level);
    EXPECT_EQ(store()->getInt("nar_bullet1_lv", -1), c.slots[0]);
    EXPECT_EQ(store()->getInt("nar_bullet2_lv", -1), c.slots[1]);
    EXPECT_EQ(store()->getInt("nar_bullet3_lv", -1), c.slots[2]);
    EXPECT_EQ(store()->getInt("nar_sup_eri", -1), std::min(c.supportGain, 100));
    // Attack 7 sits in the third slot by default, so its level must equal the third slot's row.
    // This ties the written row to the getter that reads it.
    EXPECT_EQ(data()->getBulletLevel(Util::bulletType(Util::PLAYER_NAR, 7)), c.slots[2]);
  }
}

TEST_F(GameDataTest, ExperienceStillNeeded) {
  // The answer is the next level's threshold minus the total: 2200 needs 4200 - 2200 = 2000 more.
  // At the top it is 0. A negative total counts as zero here, so -5 needs 800 and not 805.
  const std::pair<int, int> cases[] = {{1, 799},   {799, 1}, {2199, 1}, {2200, 2000},  {79999, 1},
                                       {80000, 0}, {0, 800}, {-5, 800}, {37000, 43000}};
  for (auto [exp, needed] : cases) {
    store()->setInt("nar_exp", exp);
    EXPECT_EQ(data()->getExpForLvUp(), needed) << "total " << exp;
  }
  // Levels outside 1 to 10 have no threshold and give 0, as 11 and -1 show.
  const std::pair<int, int> thresholds[] = {{0, 0},      {1, 1},  {2, 800}, {5, 6700},
                                            {10, 80000}, {11, 0}, {-1, 0}};
  for (auto [level, exp] : thresholds) EXPECT_EQ(data()->getExpForLv(level), exp) << level;
}

TEST_F(GameDataTest, HitPointsByCharacterAndLevel) {
  struct Case {
    Util::PLAYER player;
    int level;
    int hp;
  };
  const Case cases[] = {
      {Util::PLAYER_NAR, 1, 193},  {Util::PLAYER_NAR, 10, 275}, {Util::PLAYER_ERI, 1, 170},
      {Util::PLAYER_ERI, 5, 206},  {Util::PLAYER_ERI, 10, 250}, {Util::PLAYER_LUC, 1, 196},
      {Util::PLAYER_LUC, 10, 272}, {Util::PLAYER_MIK, 1, 192},  {Util::PLAYER_MIK, 10, 267},
      {Util::PLAYER_OX, 1, 199},   {Util::PLAYER_OX, 10, 271},  {Util::PLAYER_GAV, 1, 191},
      {Util::PLAYER_GAV, 10, 265},
  };
  for (const Case& c : cases) {
    select(c.player);
    // Only the level row is written and no experience, so hit points must come from the stored
    // level. If getHP() worked the level out from the total, the level 10 rows would give the
    // level 1 figure.
    store()->setInt(data()->getPlayerString(c.player) + "_lv", c.level);
    EXPECT_EQ(data()->getHP(), c.hp) << c.player << " at level " << c.level;
  }
}

TEST_F(GameDataTest, SupportPercentCapsAtHundred) {
  store()->setInt("nar_sup_eri", 95);
  // 99 points are worth 99 / 100 = 0 percent, so 95 stays. The next 1000 points are worth 10, and
  // 95 + 10 = 105 is cut to 100 in the stored row as well as in the getter.
  data()->addExp(99);
  EXPECT_EQ(data()->getSupPercent(), 95);
  data()->addExp(1000);
  EXPECT_EQ(data()->getSupPercent(), 100);
  EXPECT_EQ(store()->getInt("nar_sup_eri", -1), 100);

  // The pair follows the equipped support.
  data()->setSupport(Util::PLAYER_MIK);
  // growSupportHeart() adds its argument as whole percents, without the division by 100 that
  // addExp() applies to points. The row it grows is named after the selected character and the
  // equipped support, so the percent for PLAYER_ERI stays at 100.
  data()->growSupportHeart(12);
  EXPECT_EQ(store()->getInt("nar_sup_mik", -1), 12);
  EXPECT_EQ(data()->getSupPercent(Util::PLAYER_NAR, Util::PLAYER_ERI), 100);
}

TEST_F(GameDataTest, LastSlotHoldingAnAttackDecidesItsLevel) {
  auto skill = Util::bulletType(Util::PLAYER_NAR, 7);
  // The same attack is put in the first and third slots. Level rows count slots from 1 while equip
  // rows count from 0, so nar_bullet3_lv belongs to nar_bullet_equip_2. The later slot wins,
  // giving 4 and not 2.
  data()->setBullets({skill, Util::BULLET_TYPE_NONE, skill});
  store()->setInt("nar_bullet1_lv", 2);
  store()->setInt("nar_bullet3_lv", 4);
  EXPECT_EQ(data()->getBulletLevel(skill), 4);
  EXPECT_EQ(store()->getInt("nar_bullet_equip_0", -1), 7);
  // An empty slot is stored as 48, not left out, so reading it back does not depend on the default
  // for a missing row.
  EXPECT_EQ(store()->getInt("nar_bullet_equip_1", -1), 48);
}

TEST_F(GameDataTest, StoryShownOnceOrAlways) {
  // getAdvShow() is a query that also writes: the first call for a name answers true and records
  // it as shown, so the second answers false. Calling it just to look uses up the story's single
  // showing.
  EXPECT_TRUE(data()->getAdvShow("s7900.txt"));
  EXPECT_FALSE(data()->getAdvShow("s7900.txt"));
  EXPECT_TRUE(data()->getAdvShow("s7901.txt"));

  // In this mode the record is neither consulted nor written. The already shown s7900.txt plays
  // again, and s7902.txt leaves no row behind.
  data()->setAdvShowType(Util::ADV_SHOW_ALWAYS);
  EXPECT_TRUE(data()->getAdvShow("s7902.txt"));
  EXPECT_TRUE(data()->getAdvShow("s7902.txt"));
  EXPECT_TRUE(data()->getAdvShow("s7900.txt"));
  EXPECT_FALSE(store()->hasKey("s7902.txt_advShow"));
}

TEST_F(GameDataTest, UnlocksCountsAndChoices) {
  store()->setBool("unlock_gav", true);
  EXPECT_THAT(data()->getUnlockedCharacter(), ElementsAre(Util::PLAYER_GAV));
  // Unlocked out of order on purpose: the list comes back in the fixed character order, not in the
  // order of unlocking. PLAYER_NAR and PLAYER_ERI do not appear in it.
  data()->setUnlockedCharacter(Util::PLAYER_MIK);
  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  data()->setUnlockedCharacter(Util::PLAYER_OX);
  EXPECT_THAT(data()->getUnlockedCharacter(),
              ElementsAre(Util::PLAYER_LUC, Util::PLAYER_MIK, Util::PLAYER_OX, Util::PLAYER_GAV));

  EXPECT_EQ(data()->addTotalPlay(), 1);
  EXPECT_EQ(store()->getInt("totalPlay", -1), 1);
  EXPECT_EQ(data()->addStageClear(Util::STAGE_1, Util::DIFFICULT_HELL), 1);
  EXPECT_EQ(store()->getInt("stage1_hell_clear", -1), 1);
  EXPECT_EQ(data()->addStageClear(Util::STAGE_1, Util::DIFFICULT_HELL), 2);
  data()->addStageClear(Util::STAGE_3, Util::DIFFICULT_EASY);
  // Three clears were added but the sum is 2, because repeating the same stage and difficulty
  // raises that pair's own count and not the sum.
  EXPECT_EQ(data()->getStageClearSum(), 2);

  // setDifficult() without a stage writes to the selected stage, so the stage has to be set first.
  // The value 2 lands in stage2_difficult, while the rows of stages 0 and 1 stay as they were.
  data()->setStage(Util::STAGE_2);
  store()->setInt("stage1_difficult", 4);
  data()->setDifficult(Util::DIFFICULT_HARD);
  EXPECT_EQ(store()->getInt("stage2_difficult", -1), 2);
  EXPECT_EQ(data()->getDifficult(Util::STAGE_1), Util::DIFFICULT_GOD);
  EXPECT_FALSE(store()->hasKey("stage0_difficult"));

  data()->setHighScore(Util::STAGE_2, Util::DIFFICULT_HARD, 1234);
  data()->setHighRank(Util::STAGE_2, Util::DIFFICULT_HARD, 3);
  EXPECT_EQ(store()->getInt("stage2_highScore_hard", -1), 1234);
  EXPECT_EQ(store()->getInt("stage2_highRank_hard", -1), 3);
  // Without arguments the high score is read for the selected stage and difficulty, here stage 2
  // on hard, so it finds the 1234 just stored.
  EXPECT_EQ(data()->getHighScore(), 1234);
  data()->setStageDifficultUnlock(Util::STAGE_3, Util::DIFFICULT_UNLOCK_GOD);
  EXPECT_EQ(store()->getInt("stage3_difficult_unlock", -1), 2);

  // Setting an empty name still writes a row. The getter cannot tell that from a missing row, so
  // hasKey() is checked too.
  data()->setUserName("");
  EXPECT_TRUE(store()->hasKey("name"));
  EXPECT_EQ(data()->getUserName(), "");
  data()->setCollosionVisible(false);
  EXPECT_FALSE(store()->getBool("collision", true));
}

// Choices differ from progress values: an unknown character, stage, attack or difficulty has no
// nearest neighbour that makes sense, so the key's default is used instead of a clamp.
TEST_F(GameDataTest, DamagedValuesFallBackToTheKeyDefault) {
  struct Case {
    const char* key;
    int stored;
  };
  const Case cases[] = {
      {"player", 9},
      {"stage", -1},
      {"stage0_difficult", 7},
      {"nar_sup_equip", 6},
      {"stage0_difficult_unlock", 3},
      {"nar_bullet_equip_1", 99},
  };
  for (const Case& c : cases) store()->setInt(c.key, c.stored);
  eng::LogCapture log;
  EXPECT_EQ(data()->getPlayer(), Util::PLAYER_NAR);
  EXPECT_EQ(data()->getStage(), Util::STAGE_0);
  EXPECT_EQ(data()->getDifficult(), Util::DIFFICULT_EASY);
  EXPECT_EQ(data()->getSupport(), Util::PLAYER_ERI);
  EXPECT_EQ(data()->getStageDifficultUnlock(Util::STAGE_0), Util::DIFFICULT_UNLOCK_HARD);
  // Only the damaged middle slot falls back, to its own default of no attack. The other two slots
  // keep theirs, so one bad row does not reset the whole loadout.
  EXPECT_THAT(data()->getBullets(), ElementsAre(0, Util::BULLET_TYPE_NONE, 7));
  EXPECT_TRUE(log.contains("out of range"));
  EXPECT_TRUE(log.contains("nar_bullet_equip_1"));
}

// Lines of the log that name a key.
int linesNaming(const eng::LogCapture& log, const std::string& key) {
  int n = 0;
  for (const std::string& message : log.messages()) {
    if (message.find(" " + key + " ") != std::string::npos) ++n;
  }
  return n;
}

// Numbers on a scale are clamped to the nearest end: levels to 1 to 10, slot levels to 0 to 5.
// Experience and support percent have only an upper limit, 80000 and 100, so negative values pass
// through unchanged.
TEST_F(GameDataTest, DamagedProgressReadsAsTheNearestLegalValue) {
  enum Read { LEVEL, SLOT_LEVEL, EXP, PERCENT };
  struct Case {
    const char* key;
    int stored;
    Read read;
    int expected;
  };
  // Each damaged value appears once here: a value is reported once per store file, and every
  // case wipes the store but keeps its file.
  const Case cases[] = {
      {"nar_lv", 99, LEVEL, 10},
      {"nar_lv", 11, LEVEL, 10},
      {"nar_lv", 0, LEVEL, 1},
      {"nar_lv", INT_MIN, LEVEL, 1},
      {"nar_bullet1_lv", 6, SLOT_LEVEL, 5},
      {"nar_bullet1_lv", -1, SLOT_LEVEL, 0},
      {"nar_bullet1_lv", INT_MAX, SLOT_LEVEL, 5},
      {"nar_exp", 80001, EXP, 80000},
      {"nar_exp", INT_MAX, EXP, 80000},
      {"nar_sup_eri", 101, PERCENT, 100},
      {"nar_sup_eri", 5000, PERCENT, 100},
      // What the rules allow reads as stored, silently.
      {"nar_exp", -500, EXP, -500},
      {"nar_exp", INT_MIN, EXP, INT_MIN},
      {"nar_sup_eri", -50, PERCENT, -50},
      {"nar_lv", 10, LEVEL, 10},
      {"nar_bullet1_lv", 0, SLOT_LEVEL, 0},
  };
  const auto read = [this](Read what) {
    switch (what) {
      case LEVEL:
        return data()->getLevel();
      case SLOT_LEVEL:
        // Attack 0 is in the first slot by default, so its level is read from nar_bullet1_lv, the
        // row that the cases damage.
        return data()->getBulletLevel(Util::bulletType(Util::PLAYER_NAR, 0));
      case EXP:
        return data()->getExp();
      case PERCENT:
        return data()->getSupPercent();
    }
    return -1;
  };
  for (const Case& c : cases) {
    wipe();
    store()->setInt(c.key, c.stored);
    // Capturing starts after the write, so only what the reads log is counted.
    eng::LogCapture log;
    EXPECT_EQ(read(c.read), c.expected) << c.key << " = " << c.stored;
    // The second identical read is what shows that the report is made once; a getter that logged
    // on each read would give two lines below.
    EXPECT_EQ(read(c.read), c.expected) << c.key << " = " << c.stored;
    // A value the rules allow comes back as stored, so any difference between stored and expected
    // means damage, and one line is due.
    const bool damaged = c.stored != c.expected;
    EXPECT_EQ(linesNaming(log, c.key), damaged ? 1 : 0) << c.key << " = " << c.stored;
    // Reading never repairs the store behind the game's back.
    EXPECT_EQ(store()->getInt(c.key, 12345), c.stored) << c.key;
  }
}

// Values as the sqlite3 shell or another tool leaves them: the value column has no declared
// type, so '5000' stays text. Each is read as the number it means, reported once, and then meets
// the key's own rules, unlocks included.
TEST_F(GameDataTest, NumbersStoredAsOtherTypesReadAsWhatTheyMean) {
  // One enumerator for each getter under test. UNLOCKED stands for the number of unlocked
  // characters, and EQUIP_1 for the attack in the middle slot.
  enum Read { EXP, LEVEL, HIGH_SCORE, DIFFICULT, PLAYER, UNLOCKED, EQUIP_1 };
  struct Case {
    const char* key;
    const char* sql;    // the stored value, as an SQL literal
    const char* extra;  // another row to store first, "" for none
    Read read;
    int expected;
  };
  // Fractions are cut, so 5000.9 is 5000 and 0.5 is 0, which leaves the character locked. Text
  // must be a number from its first character: ' 5000' with a leading space gives the default 1,
  // as do NULL, words and blobs. A number too large for an int ends at the key's upper limit, here
  // 80000. A fractional choice such as player 3.7 becomes 3 and is then accepted only if that
  // character is unlocked.
  const Case cases[] = {
      {"nar_exp", "'5000'", "", EXP, 5000},
      {"nar_exp", "'-20'", "", EXP, -20},
      {"nar_exp", "5000.9", "", EXP, 5000},
      {"nar_exp", "NULL", "", EXP, 1},
      {"nar_exp", "'lots'", "", EXP, 1},
      {"nar_exp", "' 5000'", "", EXP, 1},
      {"nar_exp", "'99999999999'", "", EXP, 80000},
      {"nar_exp", "x'01'", "", EXP, 1},
      {"nar_lv", "'99'", "", LEVEL, 10},
      {"stage0_highScore_easy", "'999'", "", HIGH_SCORE, 999},
      {"stage0_difficult", "'2'", "", DIFFICULT, Util::DIFFICULT_HARD},
      // Hell is locked until the stage's unlock says otherwise.
      {"stage0_difficult", "3.7", "", DIFFICULT, Util::DIFFICULT_EASY},
      {"stage0_difficult", "3.2", "('stage0_difficult_unlock', 1)", DIFFICULT,
       Util::DIFFICULT_HELL},
      {"player", "'1'", "", PLAYER, Util::PLAYER_ERI},
      {"player", "3.7", "", PLAYER, Util::PLAYER_NAR},
      {"player", "3.2", "('unlock_mik', 1)", PLAYER, Util::PLAYER_MIK},
      {"unlock_luc", "'1'", "", UNLOCKED, 1},
      {"unlock_luc", "0.5", "", UNLOCKED, 0},
      {"nar_bullet_equip_1", "'3'", "", EQUIP_1, 3},
      {"nar_bullet_equip_1", "'99'", "", EQUIP_1, Util::BULLET_TYPE_NONE},
  };
  const auto read = [this](Read what) {
    switch (what) {
      case EXP:
        return data()->getExp();
      case LEVEL:
        return data()->getLevel();
      case HIGH_SCORE:
        return data()->getHighScore(Util::STAGE_0, Util::DIFFICULT_EASY);
      case DIFFICULT:
        return static_cast<int>(data()->getDifficult(Util::STAGE_0));
      case PLAYER:
        return static_cast<int>(data()->getPlayer());
      case UNLOCKED:
        return static_cast<int>(data()->getUnlockedCharacter().size());
      case EQUIP_1:
        return static_cast<int>(data()->getBullets()[1]);
    }
    return -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.sql);
    wipe();
    store();  // the file, with its table
    // A separate connection takes the value as an SQL literal, which allows fractions, NULL and
    // blobs as well as text.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "settings.sqlite3").c_str(), &db), SQLITE_OK);
    // For the 3.2 difficulty this builds VALUES('stage0_difficult', 3.2),
    // ('stage0_difficult_unlock', 1), so one statement stores both rows before anything is read.
    // The extra text brings its own parentheses, and an empty one adds no comma.
    std::string sql = std::string("INSERT INTO settings(key, value) VALUES('") + c.key + "', " +
                      c.sql + ")" + (c.extra[0] ? std::string(", ") + c.extra : "");
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    eng::LogCapture log;
    EXPECT_EQ(read(c.read), c.expected);
    EXPECT_EQ(read(c.read), c.expected);
    // One line is due even where the meaning is legal, as with '1', because the stored type is
    // wrong. A value wrong in two ways, such as the text '99' for a level, still gets a single
    // line.
    EXPECT_EQ(linesNaming(log, c.key), 1) << "one report, naming the key";
  }

  // The next growth stores the total it read, as an integer.
  wipe();
  store()->setString("nar_exp", "5000");
  // 5000 read from text plus 100 is 5100, between 4200 and 6700, hence level 4. The exact flag
  // shows that the row is now a plain integer and will no longer be reported.
  data()->addExp(100);
  EXPECT_EQ(store()->getNumber("nar_exp", 0).value, 5100);
  EXPECT_TRUE(store()->getNumber("nar_exp", 0).exact);
  EXPECT_EQ(store()->getInt("nar_lv", 0), 4);
}

TEST_F(GameDataTest, AnUnknownAttackIsReportedOncePerValue) {
  store()->setInt("nar_bullet_equip_1", 99);
  eng::LogCapture log;
  // Both getters look at the equip rows, so the five rounds read the bad row again and again by
  // two routes, and they have to share one report.
  for (int i = 0; i < 5; ++i) {
    EXPECT_THAT(data()->getBullets(), ElementsAre(0, Util::BULLET_TYPE_NONE, 7));
    EXPECT_EQ(data()->getBulletLevel(Util::bulletType(Util::PLAYER_NAR, 0)), 0);
  }
  EXPECT_EQ(linesNaming(log, "nar_bullet_equip_1"), 1);
  store()->setInt("nar_bullet_equip_1", 120);
  data()->getBullets();
  EXPECT_EQ(linesNaming(log, "nar_bullet_equip_1"), 2) << "another damaged value is news";
}

TEST_F(GameDataTest, DamagedLevelNeverMakesAnInvincibleCharacter) {
  store()->setInt("nar_lv", 999);
  // 999 is read as level 10 and -999 as level 1, so the results are the ordinary hit points of
  // those two levels, 275 and 193.
  EXPECT_EQ(data()->getHP(), 275);
  store()->setInt("nar_lv", -999);
  EXPECT_EQ(data()->getHP(), 193);
}

TEST_F(GameDataTest, GrowingReplacesTheDamagedValuesAndReportsAReturnOfTheDamage) {
  store()->setInt("nar_lv", 77);
  store()->setInt("nar_exp", 123456);
  store()->setInt("nar_sup_eri", 777);
  eng::LogCapture log;
  EXPECT_EQ(data()->getLevel(), 10);
  // Growth starts from the values as read, not as stored: 123456 counts as 80000 and stays there,
  // and 777 percent counts as 100, where 7 more changes nothing. All the damaged rows are
  // overwritten with legal ones.
  data()->addExp(700);
  // The capped total is 80000, so the character is at the top of the table.
  EXPECT_EQ(store()->getInt("nar_exp", -1), 80000);
  EXPECT_EQ(store()->getInt("nar_lv", -1), 10);
  EXPECT_EQ(store()->getInt("nar_bullet1_lv", -1), 5);
  EXPECT_EQ(store()->getInt("nar_sup_eri", -1), 100);
  EXPECT_EQ(linesNaming(log, "nar_lv"), 1);

  // The same damage written again by something else is news again.
  store()->setInt("nar_lv", 77);
  EXPECT_EQ(data()->getLevel(), 10);
  EXPECT_EQ(linesNaming(log, "nar_lv"), 2);
}

// An index outside its table must be refused before a key is built. Setters then store nothing,
// and getters give a neutral answer.
TEST_F(GameDataTest, UnknownTableIndicesNeverBuildAKeyWithoutItsWord) {
  auto badStage = static_cast<Util::STAGE>(7);
  auto badDifficult = static_cast<Util::DIFFICULT>(5);
  auto badPlayer = static_cast<Util::PLAYER>(6);
  // A trap: this is the key that an empty stage word would produce. A careless read would return 3
  // instead of the easy default, and a careless write would change the row to 2.
  store()->setInt("_difficult", 3);
  eng::LogCapture log;
  EXPECT_EQ(data()->getDifficult(badStage), Util::DIFFICULT_EASY);
  data()->setDifficult(Util::DIFFICULT_HARD, badStage);
  data()->setHighScore(Util::STAGE_0, badDifficult, 10);
  data()->setStage(badStage);
  data()->setPlayer(badPlayer);
  data()->setSupport(badPlayer);
  // The list has one entry where the loadout has three slots, so it is refused as a whole and not
  // even the first slot is stored.
  data()->setBullets({Util::BULLET_TYPE_NONE}, Util::PLAYER_NAR);
  EXPECT_EQ(data()->addStageClear(badStage, Util::DIFFICULT_EASY), 0);
  EXPECT_EQ(store()->getInt("_difficult", -1), 3);
  EXPECT_FALSE(store()->hasKey("stage0_highScore_"));
  EXPECT_FALSE(store()->hasKey("stage"));
  EXPECT_FALSE(store()->hasKey("player"));
  EXPECT_FALSE(store()->hasKey("nar_sup_equip"));
  EXPECT_FALSE(store()->hasKey("nar_bullet_equip_0"));
  EXPECT_TRUE(data()->getBullets(badPlayer).empty());
  // An unknown character gets level 1, the same answer as for an attack that is not equipped.
  EXPECT_EQ(data()->getBulletLevel(Util::BULLET_TYPE_NONE, badPlayer), 1);
  EXPECT_EQ(data()->getStageString(badStage), "");
  EXPECT_FALSE(log.lines().empty());

  // In lists the unknown stages are dropped and the rest keep their order, instead of the whole
  // list being refused. The next call does the same for an index below zero.
  data()->setSelectStage({Util::STAGE_1, badStage, Util::STAGE_3});
  EXPECT_THAT(data()->getSelectStage(), ElementsAre(Util::STAGE_1, Util::STAGE_3));
  data()->setRankingStage({static_cast<Util::STAGE>(-1), Util::STAGE_0});
  EXPECT_THAT(data()->getRankingStage(), ElementsAre(Util::STAGE_0));
}

TEST_F(GameDataTest, ResetKeepsRecordsAndRewritesProgress) {
  store()->setInt("stage0_highRank_easy", 4);
  store()->setInt("stage0_easy_clear", 2);
  store()->setBool("sound", false);
  store()->setString("uuid", "device-1");
  store()->setString("name", "hero");
  // Brings the total to 5001 and the level to 4, so the reset has real progress to undo.
  data()->addExp(5000);
  store()->setInt("nar_bullet1_lv", 3);
  data()->setStage(Util::STAGE_3);
  data()->setUnlockedCharacter(Util::PLAYER_LUC);
  store()->setInt("ox_sup_equip", 4);

  // initData() splits the rows in two. Ranks, clear counts, slot levels and the sound setting
  // survive; name, level, experience, stage, scores, supports and unlocks are rewritten. Slot
  // level 3 therefore stays beside character level 1 until the next growth.
  data()->initData();
  EXPECT_EQ(store()->getInt("stage0_highRank_easy", -1), 4);
  EXPECT_EQ(store()->getInt("stage0_easy_clear", -1), 2);
  EXPECT_EQ(store()->getInt("nar_bullet1_lv", -1), 3);
  EXPECT_FALSE(store()->getBool("sound", true));
  EXPECT_EQ(store()->getString("name", "x"), "");
  EXPECT_EQ(store()->getInt("nar_lv", -1), 1);
  // The reset stores 0, while a missing row reads as 1, so a reset character and a fresh one need
  // different amounts for level 2: 800 and 799.
  EXPECT_EQ(store()->getInt("nar_exp", -1), 0);
  EXPECT_EQ(store()->getInt("stage", -1), 0);
  // No score was ever set for this pair, so the row shows that the reset writes zeros explicitly
  // instead of removing rows.
  EXPECT_EQ(store()->getInt("stage3_highScore_god", -1), 0);
  EXPECT_EQ(store()->getInt("nar_sup_eri", -1), 0);
  // The reset equips PLAYER_ERI, stored as 1, although a missing row for this character reads as
  // PLAYER_OX.
  EXPECT_EQ(store()->getInt("ox_sup_equip", -1), 1);
  EXPECT_EQ(store()->getInt("gav_bullet_equip_2", -1), 45);
  EXPECT_EQ(store()->getInt("mik_bullet_lv_7", -1), 1);
  EXPECT_EQ(store()->getInt("mik_bullet_exp_0", -1), 0);
  // A character has no percent row paired with itself, so the reset must skip that combination.
  EXPECT_FALSE(store()->hasKey("ox_sup_ox"));
  EXPECT_FALSE(store()->getBool("unlock_luc", true));
  // Without an identifier from the platform the stored one stays.
  EXPECT_FALSE(store()->getString("uuid", "").empty());
}

}  // namespace
