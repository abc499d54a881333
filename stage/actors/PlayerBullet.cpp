#include "stage/actors/PlayerBullet.h"

#include <algorithm>

namespace {

// Attack code base of each character: value 8c + k names code base(c) + k + 1.
constexpr int kCodeBase[] = {7000, 7010, 7500, 7520, 7030, 7050};
constexpr int kPassivePowerUp = 28;

}  // namespace

int PlayerBullet::attackCode(int bulletType) {
  if (bulletType < 0 || bulletType >= Util::BULLET_TYPE_NONE) return 0;
  return kCodeBase[bulletType / 8] + bulletType % 8 + 1;
}

bool PlayerBullet::isShotOf(int character, int bulletType) {
  if (bulletType == kPassivePowerUp) return false;
  return bulletType >= 8 * character && bulletType <= 8 * character + 4;
}

bool PlayerBullet::isSkillOf(int character, int bulletType) {
  return bulletType >= 8 * character + 5 && bulletType <= 8 * character + 7;
}

bool PlayerBullet::holdsPowerUp(const std::vector<Util::BULLET_TYPE>& slots) {
  return std::find(slots.begin(), slots.end(), kPassivePowerUp) != slots.end();
}

bool PlayerBullet::exeATK(int code, int level, bool showCells) {
  switch (code) {
    case 7001:
      exeATK7001(level);
      return true;
    case 7002:
      exeATK7002(level);
      return true;
    case 7003:
      exeATK7003(level);
      return true;
    case 7004:
      exeATK7004(level);
      return true;
    case 7005:
      exeATK7005(level);
      return true;
    case 7006:
      exeATK7006(level);
      return true;
    case 7007:
      exeATK7007(level);
      return true;
    case 7008:
      exeATK7008(level);
      return true;
    case 7011:
      exeATK7011(level);
      return true;
    case 7012:
      exeATK7012(level);
      return true;
    case 7013:
      exeATK7013(level);
      return true;
    case 7014:
      exeATK7014(level);
      return true;
    case 7015:
      exeATK7015(level);
      return true;
    case 7016:
      exeATK7016(level);
      return true;
    case 7017:
      exeATK7017(level);
      return true;
    case 7018:
      exeATK7018(level);
      return true;
    case 7031:
      exeATK7031(level);
      return true;
    case 7032:
      exeATK7032(level);
      return true;
    case 7033:
      exeATK7033(level);
      return true;
    case 7034:
      exeATK7034(level);
      return true;
    case 7035:
      exeATK7035(level);
      return true;
    case 7036:
      exeATK7036(level, showCells);
      return true;
    case 7037:
      exeATK7037(level);
      return true;
    case 7038:
      exeATK7038(level);
      return true;
    case 7051:
      exeATK7051(level);
      return true;
    case 7052:
      exeATK7052(level);
      return true;
    case 7053:
      exeATK7053(level);
      return true;
    case 7054:
      exeATK7054(level);
      return true;
    case 7055:
      exeATK7055(level);
      return true;
    case 7056:
      exeATK7056(level);
      return true;
    case 7057:
      exeATK7057(level);
      return true;
    case 7058:
      exeATK7058(level);
      return true;
    case 7501:
      exeATK7501(level);
      return true;
    case 7502:
      exeATK7502(level);
      return true;
    case 7503:
      exeATK7503(level);
      return true;
    case 7504:
      exeATK7504(level);
      return true;
    case 7505:
      exeATK7505(level);
      return true;
    case 7506:
      exeATK7506(level);
      return true;
    case 7507:
      exeATK7507(level);
      return true;
    case 7508:
      exeATK7508(level);
      return true;
    case 7521:
      exeATK7521(level);
      return true;
    case 7522:
      exeATK7522(level);
      return true;
    case 7523:
      exeATK7523(level);
      return true;
    case 7524:
      exeATK7524(level);
      return true;
    case 7526:
      exeATK7526(level, showCells);
      return true;
    case 7527:
      exeATK7527(level);
      return true;
    case 7528:
      exeATK7528(level);
      return true;
    default:
      return false;
  }
}
