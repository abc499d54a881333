#pragma once

#include "stage/actors/BasePlayer.h"

// The weapon table shared by the main and support characters: one member per attack code,
// exeATK followed by the code. Each member reads the running character's tick, position, scene
// and power-up flag, fires its bullets through the stage and keeps no state of its own.
// The bodies live in one file per character group (PlayerBulletShots7000.cpp and siblings).
class PlayerBullet : public BasePlayer {
 public:
  // Runs the shot or skill pattern of an attack code; false when the code has no member.
  bool exeATK(int code, int level, bool showCells = false);

  // Character 0 (nar).
  void exeATK7001(int level);
  void exeATK7002(int level);
  void exeATK7003(int level);
  void exeATK7004(int level);
  void exeATK7005(int level);
  void exeATK7006(int level);
  void exeATK7007(int level);
  void exeATK7008(int level);
  // Character 1 (eri).
  void exeATK7011(int level);
  void exeATK7012(int level);
  void exeATK7013(int level);
  void exeATK7014(int level);
  void exeATK7015(int level);
  void exeATK7016(int level);
  void exeATK7017(int level);
  void exeATK7018(int level);
  // Character 4 (ox), mostly borrowed patterns.
  void exeATK7031(int level);
  void exeATK7032(int level);
  void exeATK7033(int level);
  void exeATK7034(int level);
  void exeATK7035(int level);
  void exeATK7036(int level, bool showCells);
  void exeATK7037(int level);
  void exeATK7038(int level);
  // Character 5 (gav), mostly borrowed patterns.
  void exeATK7051(int level);
  void exeATK7052(int level);
  void exeATK7053(int level);
  void exeATK7054(int level);
  void exeATK7055(int level);
  void exeATK7056(int level);
  void exeATK7057(int level);
  void exeATK7058(int level);
  // Character 2 (luc).
  void exeATK7501(int level);
  void exeATK7502(int level);
  void exeATK7503(int level);
  void exeATK7504(int level);
  void exeATK7505(int level);
  void exeATK7506(int level);
  void exeATK7507(int level);
  void exeATK7508(int level);
  // Character 3 (mik); value 28 is passive and has no member.
  void exeATK7521(int level);
  void exeATK7522(int level);
  void exeATK7523(int level);
  void exeATK7524(int level);
  void exeATK7526(int level, bool showCells);
  void exeATK7527(int level);
  void exeATK7528(int level);

  bool getPowerUp() const { return powerUp; }

  // Attack code of a stored attack value: base(c) + k + 1 for value 8c + k; 0 for none.
  static int attackCode(int bulletType);
  // True for the values 8c + 0..4 of character c other than the passive 28.
  static bool isShotOf(int character, int bulletType);
  // True for the values 8c + 5..7 of character c.
  static bool isSkillOf(int character, int bulletType);

 protected:
  // True when any slot holds the passive value 28.
  static bool holdsPowerUp(const std::vector<Util::BULLET_TYPE>& slots);

  bool powerUp = false;
};
