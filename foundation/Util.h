#pragma once

// Scope of the game's enums. Util has no fields and no virtual operations, so deriving
// from it (GameData, the stage, several pages) only brings the enum names into reach.
// Every enum has int as its underlying type: values are stored as ints and may come back out
// of range from a damaged store or the server, so they are checked before they index a table.
class Util {
 public:
  enum STAGE : int { STAGE_0 = 0, STAGE_1 = 1, STAGE_2 = 2, STAGE_3 = 3 };
  static constexpr int STAGE_COUNT = 4;

  enum PLAYER : int {
    PLAYER_NAR = 0,
    PLAYER_ERI = 1,
    PLAYER_LUC = 2,
    PLAYER_MIK = 3,
    PLAYER_OX = 4,
    PLAYER_GAV = 5,
  };
  static constexpr int PLAYER_COUNT = 6;

  enum DIFFICULT : int {
    DIFFICULT_EASY = 0,
    DIFFICULT_NORMAL = 1,
    DIFFICULT_HARD = 2,
    DIFFICULT_HELL = 3,
    DIFFICULT_GOD = 4,
  };
  static constexpr int DIFFICULT_COUNT = 5;

  enum DIFFICULT_UNLOCK : int {
    DIFFICULT_UNLOCK_HARD = 0,
    DIFFICULT_UNLOCK_HELL = 1,
    DIFFICULT_UNLOCK_GOD = 2,
  };
  static constexpr int DIFFICULT_UNLOCK_COUNT = 3;

  // An equipped attack: 8 * character + k, k 0..4 the character's shots, 5..7 its skills.
  // BULLET_TYPE_NONE marks an empty slot.
  enum BULLET_TYPE : int { BULLET_TYPE_FIRST = 0, BULLET_TYPE_NONE = 48 };
  static constexpr int BULLET_TYPES_PER_PLAYER = 8;

  enum ADV_SHOW_TYPE : int { ADV_SHOW_ONCE = 0, ADV_SHOW_ALWAYS = 1 };

  Util();

  static bool isStage(int value) { return value >= 0 && value < STAGE_COUNT; }
  static bool isPlayer(int value) { return value >= 0 && value < PLAYER_COUNT; }
  static bool isDifficult(int value) { return value >= 0 && value < DIFFICULT_COUNT; }
  static bool isDifficultUnlock(int value) { return value >= 0 && value < DIFFICULT_UNLOCK_COUNT; }
  // Any attack of any character, or the empty slot.
  static bool isBulletType(int value) { return value >= 0 && value <= BULLET_TYPE_NONE; }
  static BULLET_TYPE bulletType(PLAYER player, int k) {
    return static_cast<BULLET_TYPE>(player * BULLET_TYPES_PER_PLAYER + k);
  }
};
