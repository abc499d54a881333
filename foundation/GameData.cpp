/*
 * Reads and writes the player's save through the engine's settings store under text keys, and
 * holds a few values in memory for the running session, such as the window, the map figures and
 * the stage lists. Keys are built from word tables and an enum index, so ranges are checked before
 * a table is touched. Getters read stored numbers through readNumber, readIndex or readBounded,
 * which report damaged values and, in the last two, replace illegal ones. Points come in through
 * addExp, which grows the selected character and the percent of its support. getInstance runs
 * init, which needs the screen anchors to be ready.
 */
#include "foundation/GameData.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/AppPlatform.h"
#include "foundation/ViewPoint.h"

namespace {

constexpr const char* kTag = "GameData";

constexpr float kWindowWidth = 640.0f;
constexpr float kWindowHeight = 896.0f;

// These words are parts of the stored keys and are indexed by the enum values, so renaming or
// reordering them would cut existing saves off from their records. seedFirstLaunch spells two such
// keys out in full and has to follow any change.
constexpr std::array<const char*, Util::STAGE_COUNT> kStageWords = {"stage0", "stage1", "stage2",
                                                                    "stage3"};
constexpr std::array<const char*, Util::PLAYER_COUNT> kPlayerWords = {"nar", "eri", "luc",
                                                                      "mik", "ox",  "gav"};
constexpr std::array<const char*, Util::DIFFICULT_COUNT> kDifficultWords = {"easy", "normal",
                                                                            "hard", "hell", "god"};

// Read default of the support choice, by the selected main character.
constexpr std::array<int, Util::PLAYER_COUNT> kSupportDefault = {1, 0, 0, 1, 4, 5};
// What the reset writes as each character's support choice.
constexpr std::array<int, Util::PLAYER_COUNT> kSupportReset = {1, 0, 0, 1, 1, 1};
// Default skill of each character (slot 2); slot 0 holds the character's first shot.
constexpr std::array<int, Util::PLAYER_COUNT> kSkillDefault = {7, 15, 22, 29, 37, 45};

// Experience at which each level 1..10 begins.
constexpr std::array<int, 10> kLevelThreshold = {1,    800,   2200,  4200,  6700,
                                                 9500, 14300, 22100, 37000, 80000};

// What a character has from a given experience total on: its level and the attack levels of its
// three slots. The bounds in kGrowth repeat those of kLevelThreshold from level 2 up, so the two
// tables must change together.
struct Growth {
  int minExp;
  int level;
  int slot[3];
};
// The first row whose bound the total reaches wins.
constexpr std::array<Growth, 9> kGrowth = {{
    {80000, 10, {5, 5, 5}},
    {37000, 9, {5, 4, 4}},
    {22100, 8, {4, 4, 4}},
    {14300, 7, {4, 3, 3}},
    {9500, 6, {3, 3, 3}},
    {6700, 5, {3, 2, 2}},
    {4200, 4, {2, 2, 2}},
    {2200, 3, {2, 1, 1}},
    {800, 2, {1, 1, 1}},
}};
// Covers totals below 800, negative ones included, so growPlayer finds a row for any int.
constexpr Growth kGrowthBase = {INT_MIN, 1, {1, 1, 1}};

// The gain is given per ten levels so that a fractional gain per level, such as 9.1, can be kept
// in integers.
struct HpRule {
  int perTenLevels;
  int base;
};
constexpr std::array<HpRule, Util::PLAYER_COUNT> kHp = {
    {{91, 184}, {88, 162}, {84, 188}, {83, 184}, {80, 191}, {82, 183}}};

// A marker no stored percent can hold, to tell a missing key from a stored 0.
constexpr int kAbsent = INT_MIN;

eng::SettingsStore* store() {
  return eng::SettingsStore::getInstance();
}

// Holds a 64-bit result at the nearest end of the int range, so a counter at its limit stays there
// and does not wrap to a negative number.
int saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Keys of the per-stage records and of the support percents; callers check the ranges.
std::string recordKey(const char* kind, int stage, int difficult) {
  return std::string(kStageWords[stage]) + "_" + kind + "_" + kDifficultWords[difficult];
}

// The kind of record comes last here but in the middle in recordKey: "stage1_hard_clear" against
// "stage1_highScore_hard". Saved records depend on both spellings.
std::string clearKey(int stage, int difficult) {
  return std::string(kStageWords[stage]) + "_" + kDifficultWords[difficult] + "_clear";
}

// The main character comes first: "nar_sup_eri" is the percent of eri as support of nar, kept
// apart from "eri_sup_nar".
std::string supPercentKey(int main, int support) {
  return std::string(kPlayerWords[main]) + "_sup_" + kPlayerWords[support];
}

// Shared by readBullet, for a missing or illegal key, and by initData, so a fresh save and a reset
// one begin with the same attacks, the middle slot being empty.
int defaultBullet(int player, int slot) {
  switch (slot) {
    case 0:
      return player * Util::BULLET_TYPES_PER_PLAYER;
    case 1:
      return Util::BULLET_TYPE_NONE;
    default:
      return kSkillDefault[player];
  }
}

}  // namespace

// The static is initialised by the first call, which runs init before anyone gets the pointer.
// Nothing reached from init may call getInstance, because re-entering the initialisation of a
// static is undefined behaviour. The object is not deleted.
GameData* GameData::getInstance() {
  static GameData* instance = [] {
    auto* data = new GameData();
    data->init();
    return data;
  }();
  return instance;
}

bool GameData::init() {
  setStarting(true);
  eng::Vec2 topLeft = ViewPoint::topLeft(0, 0);
  // The anchor is the top left corner while the rectangle's origin is its lower left one, hence
  // the subtraction. With the top at y = 1136 the origin is at 240, and the bullet limit below
  // becomes 896 / 2 + 240 = 688, the window's middle height.
  setWindowSize(eng::Rect{eng::Vec2{topLeft.x, topLeft.y - kWindowHeight},
                          eng::Size{kWindowWidth, kWindowHeight}});
  eng::Rect window = getWindowSize();
  setBulletLimit(window.size.height / 2 + window.origin.y);
  // This getUUID reads the stored identifier and does not ask the platform, so the seeding runs
  // again on later launches until an identifier has been stored.
  if (getUUID().empty()) {
    seedFirstLaunch();
  }
  logData();
  return true;
}

// A launch that finds no stored identifier. The identifier is only stored when the platform
// gives one; the starting support percents are written only while their keys are missing,
// so a device that never yields an identifier does not lose grown percents at each launch.
void GameData::seedFirstLaunch() {
  std::string uuid = AppPlatform::getUUID();
  if (uuid.empty()) {
    eng::logf(kTag, "device identifier unavailable; the ranking will have no player id");
  } else {
    store()->setString("uuid", uuid);
  }
  // Asking with the marker and not with 0 as the default keeps a stored percent of 0 from being
  // raised to 50.
  if (store()->getInt("eri_sup_nar", kAbsent) == kAbsent) {
    store()->setInt("eri_sup_nar", 50);
  }
  if (store()->getInt("nar_sup_eri", kAbsent) == kAbsent) {
    store()->setInt("nar_sup_eri", 30);
  }
}

bool GameData::getStarting() const {
  return starting;
}
void GameData::setStarting(bool value) {
  starting = value;
}
eng::Rect GameData::getWindowSize() const {
  return windowSize;
}
void GameData::setWindowSize(eng::Rect value) {
  windowSize = value;
}
float GameData::getMapScale() const {
  return mapScale;
}
void GameData::setMapScale(float value) {
  mapScale = value;
}
float GameData::getMapSpHeight() const {
  return mapSpHeight;
}
void GameData::setMapSpHeight(float value) {
  mapSpHeight = value;
}
float GameData::getMapTop() const {
  return mapTop;
}
void GameData::setMapTop(float value) {
  mapTop = value;
}
float GameData::getBulletLimit() const {
  return bulletLimit;
}
void GameData::setBulletLimit(float value) {
  bulletLimit = value;
}
std::vector<Util::STAGE> GameData::getRankingStage() const {
  return rankingStage;
}
std::vector<Util::STAGE> GameData::getSelectStage() const {
  return selectStage;
}

namespace {

// Stage lists come from the server; a stage the game does not have is dropped.
std::vector<Util::STAGE> knownStages(const std::vector<Util::STAGE>& stages, const char* what) {
  // Order and duplicates are kept, and the result is empty when no stage is known.
  std::vector<Util::STAGE> known;
  for (Util::STAGE stage : stages) {
    if (Util::isStage(stage)) {
      known.push_back(stage);
    } else {
      eng::logf(kTag, "%s: unknown stage %d dropped", what, static_cast<int>(stage));
    }
  }
  return known;
}

}  // namespace

void GameData::setRankingStage(std::vector<Util::STAGE> stages) {
  rankingStage = knownStages(stages, "ranking stages");
}
void GameData::setSelectStage(std::vector<Util::STAGE> stages) {
  selectStage = knownStages(stages, "selectable stages");
}

std::string GameData::getUUID() {
  return store()->getString("uuid", "");
}
std::string GameData::getUserName() {
  return store()->getString("name", "");
}
void GameData::setUserName(std::string name) {
  store()->setString("name", name);
}

Util::ADV_SHOW_TYPE GameData::getAdvShowType() {
  return static_cast<Util::ADV_SHOW_TYPE>(readNumber("advShowType", ADV_SHOW_ONCE));
}
void GameData::setAdvShowType(Util::ADV_SHOW_TYPE type) {
  store()->setInt("advShowType", type);
}

// In the show-once mode the first call for a script returns true and later ones false. In another
// mode the script's flag is neither read nor spent, so the story is still due after a switch back
// to showing once.
bool GameData::getAdvShow(std::string scriptName) {
  if (getAdvShowType() != ADV_SHOW_ONCE) {
    return true;
  }
  // Spent as soon as the story is found due, so an interrupted story does not come back.
  std::string key = scriptName + "_advShow";
  bool show = readFlag(key, true);
  store()->setBool(key, false);
  return show;
}

bool GameData::getCollisionVisible() {
  return readFlag("collision", true);
}
void GameData::setCollosionVisible(bool visible) {
  store()->setBool("collision", visible);
}
int GameData::getTotalPlay() {
  return readNumber("totalPlay", 0);
}

int GameData::addTotalPlay() {
  int count = saturate(int64_t{getTotalPlay()} + 1);
  store()->setInt("totalPlay", count);
  return count;
}

// Unlike readIndex and readBounded this corrects nothing: a damaged value is reported but used as
// the store parsed it, so callers must cope with any int.
int GameData::readNumber(const std::string& key, int fallback) {
  eng::SettingsStore::Number number = store()->getNumber(key, fallback);
  if (!number.exact) reportDamage(key, number, number.value);
  return number.value;
}

// Flags are read as numbers, so a damaged one is reported as well, and anything other than 0
// counts as true.
bool GameData::readFlag(const std::string& key, bool fallback) {
  return readNumber(key, fallback ? 1 : 0) != 0;
}

// A stored value that picks a table entry; anything out of range reads as the key's default.
int GameData::readIndex(const std::string& key, int fallback, int count,
                        const std::function<bool(int)>& damagedAllowed) {
  eng::SettingsStore::Number number = store()->getNumber(key, fallback);
  // The range test comes first because a predicate may index a table with the value, as
  // getPlayer's does. The predicate is asked just for values that were not stored as exact
  // integers; an exact one in range is taken as it is. Testing that a predicate was given also
  // matters, since calling an empty std::function throws.
  const bool legal = number.value >= 0 && number.value < count &&
                     (number.exact || !damagedAllowed || damagedAllowed(number.value));
  const int used = legal ? number.value : fallback;
  if (!number.exact || !legal) reportDamage(key, number, used);
  return used;
}

// A stored number the game never writes (a damaged or hand-edited save) reads as the nearest
// value it may hold. The raw value stays in the store until the game writes the key again.
int GameData::readBounded(const std::string& key, int fallback, int low, int high) {
  eng::SettingsStore::Number number = store()->getNumber(key, fallback);
  // A stored character level of 0 reads as 1, for example, while a value inside the bounds passes
  // unchanged. Passing INT_MIN as the lower bound leaves just the upper cap in force.
  const int nearest = std::clamp(number.value, low, high);
  if (!number.exact || nearest != number.value) reportDamage(key, number, nearest);
  return nearest;
}

// Each damaged value is reported once rather than on every read.
void GameData::reportDamage(const std::string& key, const eng::SettingsStore::Number& stored,
                            int used) {
  const std::string value = stored.exact ? std::to_string(stored.value) : stored.stored;
  // What was reported holds for one generation of the store. When that number changes the memory
  // is emptied, so the same damage is logged again.
  if (reportedGeneration != eng::SettingsStore::generation()) {
    reportedDamage.clear();
    reportedGeneration = eng::SettingsStore::generation();
  }
  // Key and value must both match for silence: the same key with a different bad value is logged
  // once more.
  auto reported = reportedDamage.find(key);
  if (reported != reportedDamage.end() && reported->second == value) return;
  eng::logf(kTag, "stored %s = %s is %s; using %d", key.c_str(), value.c_str(),
            stored.exact ? "out of range" : "not an integer", used);
  reportedDamage[key] = value;
}

// Writes one of the bounded progress numbers; a value damaged before is reported anew if it
// ever comes back.
void GameData::writeProgress(const std::string& key, int value) {
  store()->setInt(key, value);
  reportedDamage.erase(key);
}

Util::PLAYER GameData::getPlayer() {
  // The first two characters are always open; a damaged choice may name another only once the
  // save has unlocked it.
  return static_cast<Util::PLAYER>(readIndex("player", PLAYER_NAR, PLAYER_COUNT, [this](int p) {
    return p <= PLAYER_ERI || readFlag(std::string("unlock_") + kPlayerWords[p], false);
  }));
}

void GameData::setPlayer(Util::PLAYER player) {
  if (!isPlayer(player)) {
    eng::logf(kTag, "setPlayer: unknown character %d ignored", static_cast<int>(player));
    return;
  }
  store()->setInt("player", player);
}

Util::STAGE GameData::getStage() {
  return static_cast<Util::STAGE>(readIndex("stage", STAGE_0, STAGE_COUNT));
}

void GameData::setStage(Util::STAGE stage) {
  if (!isStage(stage)) {
    eng::logf(kTag, "setStage: unknown stage %d ignored", static_cast<int>(stage));
    return;
  }
  store()->setInt("stage", stage);
}

Util::DIFFICULT GameData::getDifficult(Util::STAGE stage) {
  if (!isStage(stage)) {
    eng::logf(kTag, "getDifficult: unknown stage %d", static_cast<int>(stage));
    return DIFFICULT_EASY;
  }
  // Hard is always open, hell and god as the stage's unlock says.
  const int open = int{DIFFICULT_HARD} + int{getStageDifficultUnlock(stage)};
  // With the unlock at 1 the bound is one step above hard, so a damaged value that reads as hell
  // is kept, while one that reads as god falls back to easy.
  return static_cast<Util::DIFFICULT>(
      readIndex(getStageString(stage) + "_difficult", DIFFICULT_EASY, DIFFICULT_COUNT,
                [open](int difficult) { return difficult <= open; }));
}

Util::DIFFICULT GameData::getDifficult() {
  return getDifficult(getStage());
}

void GameData::setDifficult(Util::DIFFICULT difficult, Util::STAGE stage) {
  if (!isStage(stage) || !isDifficult(difficult)) {
    eng::logf(kTag, "setDifficult: stage %d difficulty %d ignored", static_cast<int>(stage),
              static_cast<int>(difficult));
    return;
  }
  store()->setInt(getStageString(stage) + "_difficult", difficult);
}

void GameData::setDifficult(Util::DIFFICULT difficult) {
  setDifficult(difficult, getStage());
}

Util::DIFFICULT_UNLOCK GameData::getStageDifficultUnlock(Util::STAGE stage) {
  if (!isStage(stage)) {
    eng::logf(kTag, "getStageDifficultUnlock: unknown stage %d", static_cast<int>(stage));
    return DIFFICULT_UNLOCK_HARD;
  }
  return static_cast<Util::DIFFICULT_UNLOCK>(readIndex(
      getStageString(stage) + "_difficult_unlock", DIFFICULT_UNLOCK_HARD, DIFFICULT_UNLOCK_COUNT));
}

void GameData::setStageDifficultUnlock(Util::STAGE stage, Util::DIFFICULT_UNLOCK unlock) {
  if (!isStage(stage) || !isDifficultUnlock(unlock)) {
    eng::logf(kTag, "setStageDifficultUnlock: stage %d unlock %d ignored", static_cast<int>(stage),
              static_cast<int>(unlock));
    return;
  }
  store()->setInt(getStageString(stage) + "_difficult_unlock", unlock);
}

std::vector<Util::PLAYER> GameData::getUnlockedCharacter() {
  std::vector<Util::PLAYER> unlocked;
  // Starts at the third character because the first two need no unlock; they are therefore missing
  // from the result, and a new save gives an empty list.
  for (int p = PLAYER_LUC; p < PLAYER_COUNT; ++p) {
    if (readFlag(std::string("unlock_") + kPlayerWords[p], false)) {
      unlocked.push_back(static_cast<Util::PLAYER>(p));
    }
  }
  return unlocked;
}

void GameData::setUnlockedCharacter(Util::PLAYER player) {
  if (!isPlayer(player)) {
    eng::logf(kTag, "setUnlockedCharacter: unknown character %d ignored", static_cast<int>(player));
    return;
  }
  store()->setBool("unlock_" + getPlayerString(player), true);
}

namespace {

// Gate for the per-stage records: it must pass before a key is built, because recordKey and
// clearKey index the word tables without a check. After a refusal the getters answer 0 and the
// setters write nothing.
bool checkRecord(const char* what, Util::STAGE stage, Util::DIFFICULT difficult) {
  if (Util::isStage(stage) && Util::isDifficult(difficult)) {
    return true;
  }
  eng::logf(kTag, "%s: stage %d difficulty %d out of range", what, static_cast<int>(stage),
            static_cast<int>(difficult));
  return false;
}

}  // namespace

int GameData::getHighScore(Util::STAGE stage, Util::DIFFICULT difficult) {
  if (!checkRecord("getHighScore", stage, difficult)) return 0;
  return readNumber(recordKey("highScore", stage, difficult), 0);
}

int GameData::getHighScore() {
  return getHighScore(getStage(), getDifficult());
}

void GameData::setHighScore(Util::STAGE stage, Util::DIFFICULT difficult, int score) {
  if (!checkRecord("setHighScore", stage, difficult)) return;
  // Overwrites the record even with a lower score, so comparing with getHighScore is up to the
  // caller.
  store()->setInt(recordKey("highScore", stage, difficult), score);
  eng::logf(kTag, "スコア更新:%s:%s:%d", kStageWords[stage], kDifficultWords[difficult], score);
}

int GameData::getHighRank(Util::STAGE stage, Util::DIFFICULT difficult) {
  if (!checkRecord("getHighRank", stage, difficult)) return 0;
  return readNumber(recordKey("highRank", stage, difficult), 0);
}

void GameData::setHighRank(Util::STAGE stage, Util::DIFFICULT difficult, int rank) {
  if (!checkRecord("setHighRank", stage, difficult)) return;
  // Stored as given, like the high score, without a comparison with the earlier rank.
  store()->setInt(recordKey("highRank", stage, difficult), rank);
  eng::logf(kTag, "ランク更新:%s:%s:%d", kStageWords[stage], kDifficultWords[difficult], rank);
}

int GameData::getStageClearNum(Util::STAGE stage, Util::DIFFICULT difficult) {
  if (!checkRecord("getStageClearNum", stage, difficult)) return 0;
  return readNumber(clearKey(stage, difficult), 0);
}

int GameData::addStageClear(Util::STAGE stage, Util::DIFFICULT difficult) {
  if (!checkRecord("addStageClear", stage, difficult)) return 0;
  // The sum is made in 64 bits, since adding 1 to a stored INT_MAX as an int would be undefined
  // behaviour.
  int count = saturate(int64_t{getStageClearNum(stage, difficult)} + 1);
  store()->setInt(clearKey(stage, difficult), count);
  return count;
}

// Counts the pairs of stage and difficulty that were cleared at least once, not the clears
// themselves: one pair cleared five times adds 1. The result therefore cannot exceed the number of
// such pairs.
int GameData::getStageClearSum() {
  int sum = 0;
  for (int s = 0; s < STAGE_COUNT; ++s) {
    for (int d = 0; d < DIFFICULT_COUNT; ++d) {
      if (getStageClearNum(static_cast<Util::STAGE>(s), static_cast<Util::DIFFICULT>(d)) != 0) {
        ++sum;
      }
    }
  }
  return sum;
}

std::string GameData::bulletEquipKey(Util::PLAYER player, int slot) {
  char key[32];
  std::snprintf(key, sizeof key, "%s_bullet_equip_%d", kPlayerWords[player], slot);
  return key;
}

std::string GameData::bulletLevelKey(Util::PLAYER player, int slot) {
  // The longest word has three letters and slots have one digit, so 32 bytes are ample; snprintf
  // would cut a longer key short without a word.
  char key[32];
  // Level keys count slots from 1 and equip keys from 0: the first slot of nar uses
  // "nar_bullet1_lv" and "nar_bullet_equip_0".
  std::snprintf(key, sizeof key, "%s_bullet%d_lv", kPlayerWords[player], slot + 1);
  return key;
}

Util::BULLET_TYPE GameData::readBullet(Util::PLAYER player, int slot) {
  std::string key = bulletEquipKey(player, slot);
  int fallback = defaultBullet(player, slot);
  // The count is one past BULLET_TYPE_NONE so that an empty slot is a legal stored value and not
  // taken for damage.
  return static_cast<Util::BULLET_TYPE>(readIndex(key, fallback, BULLET_TYPE_NONE + 1));
}

// Gives three entries in slot order, or an empty vector for an unknown character, so a caller must
// check the character or the size before indexing.
std::vector<Util::BULLET_TYPE> GameData::getBullets(Util::PLAYER player) {
  if (!isPlayer(player)) {
    eng::logf(kTag, "getBullets: unknown character %d", static_cast<int>(player));
    return {};
  }
  return {readBullet(player, 0), readBullet(player, 1), readBullet(player, 2)};
}

std::vector<Util::BULLET_TYPE> GameData::getBullets() {
  return getBullets(getPlayer());
}

void GameData::setBullets(std::vector<Util::BULLET_TYPE> set, Util::PLAYER player) {
  if (!isPlayer(player) || set.size() < 3) {
    eng::logf(kTag, "setBullets: character %d with %zu slots ignored", static_cast<int>(player),
              set.size());
    return;
  }
  // The whole set is checked before anything is written, so one unknown attack leaves the three
  // stored slots as they were. Entries after the third are ignored.
  for (int slot = 0; slot < 3; ++slot) {
    if (!isBulletType(set[slot])) {
      eng::logf(kTag, "setBullets: attack %d is unknown; slots unchanged",
                static_cast<int>(set[slot]));
      return;
    }
  }
  for (int slot = 0; slot < 3; ++slot) {
    store()->setInt(bulletEquipKey(player, slot), set[slot]);
  }
}

void GameData::setBullets(std::vector<Util::BULLET_TYPE> set) {
  setBullets(set, getPlayer());
}

int GameData::getBulletLevel(Util::BULLET_TYPE type, Util::PLAYER player) {
  int level = 1;
  if (!isPlayer(player)) {
    return level;
  }
  // The level is stored per slot and not per attack, so the attack is first looked up among the
  // equipped ones. One that sits in no slot keeps level 1.
  std::vector<Util::BULLET_TYPE> bullets = getBullets(player);
  // No early exit: when slots hold the same attack the last of them decides.
  for (int slot = 0; slot < 3; ++slot) {
    if (bullets[slot] == type) {
      level = readBounded(bulletLevelKey(player, slot), 0, 0, BULLET_LEVEL_MAX);
    }
  }
  return level;
}

int GameData::getBulletLevel(Util::BULLET_TYPE type) {
  return getBulletLevel(type, getPlayer());
}

int GameData::getLevel(Util::PLAYER player) {
  if (!isPlayer(player)) return 1;
  // Read from a key of its own and not worked out from the experience; growPlayer keeps the two in
  // step by writing both.
  return readBounded(getPlayerString(player) + "_lv", 1, 1, LEVEL_MAX);
}

int GameData::getLevel() {
  return getLevel(getPlayer());
}

int GameData::getExp(Util::PLAYER player) {
  if (!isPlayer(player)) return 1;
  // No lower bound: a negative total is a legal state that reads as level 1.
  return readBounded(getPlayerString(player) + "_exp", 1, INT_MIN, EXP_MAX);
}

int GameData::getExp() {
  return getExp(getPlayer());
}

Util::PLAYER GameData::getSupport(Util::PLAYER player) {
  if (!isPlayer(player)) {
    eng::logf(kTag, "getSupport: unknown character %d", static_cast<int>(player));
    return PLAYER_ERI;
  }
  int fallback = kSupportDefault[getPlayer()];
  return static_cast<Util::PLAYER>(
      readIndex(getPlayerString(player) + "_sup_equip", fallback, PLAYER_COUNT));
}

Util::PLAYER GameData::getSupport() {
  return getSupport(getPlayer());
}

void GameData::setSupport(Util::PLAYER support) {
  if (!isPlayer(support)) {
    eng::logf(kTag, "setSupport: unknown character %d ignored", static_cast<int>(support));
    return;
  }
  // The choice is stored under the selected main character, so changing the main character brings
  // back the support chosen for that one.
  store()->setInt(getPlayerString(getPlayer()) + "_sup_equip", support);
}

int GameData::getSupPercent(Util::PLAYER main, Util::PLAYER support) {
  if (!isPlayer(main) || !isPlayer(support)) {
    eng::logf(kTag, "getSupPercent: characters %d and %d", static_cast<int>(main),
              static_cast<int>(support));
    return 0;
  }
  // No lower bound: the percent may be driven below 0 and stays so.
  return readBounded(supPercentKey(main, support), 0, INT_MIN, SUP_PERCENT_MAX);
}

int GameData::getSupPercent() {
  return getSupPercent(getPlayer(), getSupport());
}

int GameData::getHP() {
  Util::PLAYER player = getPlayer();
  int64_t level = getLevel(player);
  // Multiplying before dividing keeps the tenths: nar at level 5 gets 5 * 91 / 10 = 45, plus 184,
  // which is 229. Dividing the level first would give no gain below level 10. getPlayer returns an
  // index in range, so the table needs no further check.
  return saturate(level * kHp[player].perTenLevels / 10 + kHp[player].base);
}

int GameData::getExpForLv(int level) {
  // Levels outside the table answer 0, which no real level does, as level 1 begins at 1.
  if (level < 1 || level > 10) return 0;
  return kLevelThreshold[level - 1];
}

int GameData::getExpForLvUp() {
  int exp = getExp();
  if (exp >= EXP_MAX) return 0;
  // Without this case the loop would stop at the entry for level 1 and answer 1 for a total of 0,
  // not the 800 that level 2 needs.
  if (exp <= 0) return kLevelThreshold[1];
  for (int threshold : kLevelThreshold) {
    // The first threshold above the total is the next level: a total of 3000 stops at 4200 and
    // gives 1200.
    if (threshold > exp) return threshold - exp;
  }
  return 0;
}

// Works out level and slot levels anew from the total, so negative points can lower them again. A
// total of 700 plus 1600 points makes 2300, which reaches the 2200 row: level 3 with slot levels
// 2, 1 and 1. The experience, the level and the three slot levels are written together, because
// the getters read them separately.
void GameData::growPlayer(Util::PLAYER player, int points) {
  if (!isPlayer(player)) {
    eng::logf(kTag, "growPlayer: unknown character %d", static_cast<int>(player));
    return;
  }
  // Added in 64 bits so that a huge score cannot wrap around before the cap.
  int exp = saturate(std::min<int64_t>(int64_t{getExp(player)} + points, EXP_MAX));
  const Growth* growth = &kGrowthBase;
  for (const Growth& row : kGrowth) {
    if (exp >= row.minExp) {
      growth = &row;
      break;
    }
  }
  std::string word = getPlayerString(player);
  writeProgress(word + "_exp", exp);
  writeProgress(word + "_lv", growth->level);
  for (int slot = 0; slot < 3; ++slot) {
    writeProgress(bulletLevelKey(player, slot), growth->slot[slot]);
  }
}

void GameData::addExp(int points) {
  growPlayer(getPlayer(), points);
  // Integer division drops the rest: 250 points add 2 percent and 99 add none.
  growSupportHeart(points / 100);
}

// Applies to the selected main character and its current support. The sum is made in 64 bits and
// capped before it is narrowed; a negative value lowers the percent with no floor at 0.
void GameData::growSupportHeart(int value) {
  Util::PLAYER main = getPlayer();
  Util::PLAYER support = getSupport();
  int percent =
      saturate(std::min<int64_t>(int64_t{getSupPercent(main, support)} + value, SUP_PERCENT_MAX));
  writeProgress(supPercentKey(main, support), percent);
}

// The result becomes part of store keys, so the callers here check the stage first; with ""
// different unknown stages would share one key.
std::string GameData::getStageString(Util::STAGE stage) {
  return isStage(stage) ? kStageWords[stage] : "";
}

std::string GameData::getPlayerString(Util::PLAYER player) {
  return isPlayer(player) ? kPlayerWords[player] : "";
}

std::string GameData::getDifficultString(Util::DIFFICULT difficult) {
  return isDifficult(difficult) ? kDifficultWords[difficult] : "";
}

void GameData::logData() {
  eng::logf(kTag, "logDataはディスコンされました");
}

// Writes starting values over the save key by key and erases nothing, so a key that is not named
// here keeps its value. A new key that must not survive a reset has to be added to this method.
void GameData::initData() {
  eng::logf(kTag, "データを初期化します");
  std::string uuid = AppPlatform::getUUID();
  if (uuid.empty()) {
    eng::logf(kTag, "device identifier unavailable; keeping the stored one");
  } else {
    store()->setString("uuid", uuid);
  }
  store()->setString("name", "");
  store()->setBool("collision", true);
  store()->setInt("totalPlay", 0);
  store()->setInt("player", 0);
  store()->setInt("stage", 0);
  for (int p = PLAYER_LUC; p < PLAYER_COUNT; ++p) {
    // Starts at the third character, matching getUnlockedCharacter; the first two are open without
    // a flag.
    store()->setBool(std::string("unlock_") + kPlayerWords[p], false);
  }
  for (int s = 0; s < STAGE_COUNT; ++s) {
    std::string stem = kStageWords[s];
    store()->setInt(stem + "_difficult", 0);
    store()->setInt(stem + "_difficult_unlock", 0);
    for (int d = 0; d < DIFFICULT_COUNT; ++d) {
      store()->setInt(recordKey("highScore", s, d), 0);
    }
  }
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    auto player = static_cast<Util::PLAYER>(p);
    std::string word = kPlayerWords[p];
    for (int slot = 0; slot < 3; ++slot) {
      store()->setInt(bulletEquipKey(player, slot), defaultBullet(p, slot));
    }
    for (int i = 0; i < BULLET_TYPES_PER_PLAYER; ++i) {
      store()->setInt(word + "_bullet_lv_" + std::to_string(i), 1);
    }
    for (int i = 0; i < BULLET_TYPES_PER_PLAYER; ++i) {
      store()->setInt(word + "_bullet_exp_" + std::to_string(i), 0);
    }
    for (int q = 0; q < PLAYER_COUNT; ++q) {
      // A character has no percent with itself, so that pair is skipped. writeProgress is used
      // here so that damage reported earlier for the key is forgotten along with the old value.
      if (q != p) writeProgress(supPercentKey(p, q), 0);
    }
    writeProgress(word + "_lv", 1);
    // A total of 0 still belongs to level 1, in agreement with the level written just before.
    writeProgress(word + "_exp", 0);
    store()->setInt(word + "_sup_equip", kSupportReset[p]);
  }
  eng::logf(kTag, "おわり");
}
