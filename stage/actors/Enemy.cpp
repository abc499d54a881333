/*
 * Drives an opponent frame by frame and supplies the movement, firing and scoring helpers its
 * kinds share. exe() handles freezing or ageing, then death, and only then calls the kind's
 * exeAction(), which can hand over to moveAndAttack(). Movement works on pos, and the node is
 * placed from it afterwards, so box tests that read the node need setPosition() first. addDamage()
 * only lowers hp; the death itself is handled in the next exe().
 */
#include "stage/actors/Enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/HeartItem.h"
#include "stage/actors/SkillItem.h"

namespace {
constexpr int kFreezeTag = 1;
constexpr const char* kFreezePicture = "7508.png";
constexpr float kPictureScale = 4.0f;
constexpr int kDecayPeriod = 20;
constexpr int kPointFloor = 10;
}  // namespace

// A kind calls this before calcHp(), which scales by the difficulty read here; otherwise the HP
// would be that of easy.
bool Enemy::init() {
  difficulty = getDifficulty();
  return true;
}

bool Enemy::exe() {
  // A frozen enemy neither ages nor moves, and stays still on the frame it thaws.
  const bool frozen = isFreeze;
  if (frozen) {
    // freeze(3) counts 2, 1, 0, -1: three frozen steps, then a fourth that thaws but still does
    // not act.
    freezeCount--;
    if (freezeCount < 0) {
      isFreeze = false;
      removeChildByTag(kFreezeTag);
    }
  } else {
    frame++;
    // Only pos sinks here; the node follows when the kind places it, as moveAndAttack() does.
    pos.y -= 1.0f;
    halfFrame = frame / 2;
  }
  // Tested for frozen enemies too, so a hit can kill during a freeze. A dead enemy returns before
  // exeAction() and fires nothing more.
  if (checkHp()) {
    die();
    return true;
  }
  return !frozen && exeAction();
}

void Enemy::die() {
  itemDrop();
  const int points = calcGetPoint(point);
  scene->addScore(points);
  scene->scoreAnimation(points, getPosition());
}

bool Enemy::addDamage(int damage) {
  damageEffect();
  // Held at 0 because checkHp() tests for exactly 0; a negative value would leave the enemy alive.
  hp = std::max(hp - damage, 0);
  return true;
}

void Enemy::freeze(int frames) {
  isFreeze = true;
  freezeCount = frames;
  // A second freeze while frozen only renews the count: a second picture would outlive the thaw,
  // which removes one.
  if (getChildByTag(kFreezeTag)) return;
  eng::Sprite* ice = eng::Sprite::create(kFreezePicture);
  ice->setScale(kPictureScale);
  addChild(ice, 1, kFreezeTag);
}

float Enemy::getRad() const {
  BasePlayer* player = scene->getPlayer();
  // A stage being torn down may have no character left: aim straight down.
  if (!player) return static_cast<float>(-M_PI / 2);
  const eng::Vec2 target = player->getPosition();
  return StageObject::getRad(target.x, target.y, pos.x, pos.y);
}

void Enemy::bulletNum(int n, float spread, float speed, float multiplier, int power,
                      std::string picture) {
  // The aim is taken once, so the whole fan shares one centre.
  bulletNum(n, getRad(), spread, speed, multiplier, power, std::move(picture));
}

void Enemy::bulletNum(int n, float angle, float spread, float speed, float /*multiplier*/,
                      int power, std::string picture) {
  if (n <= 0) return;
  // Odd fans have a middle bullet on the aim; even fans straddle it by one spread.
  const bool odd = n % 2 == 1;
  // For n = 3, k runs from -1 to 1 and gives offsets of -2, 0 and 2 spreads. For n = 4, k runs
  // from -2 to 1 and gives -3, -1, 1 and 3 spreads.
  const int first = odd ? -(n - 1) / 2 : -(n - 2) / 2 - 1;
  const int last = odd ? (n - 1) / 2 : (n - 2) / 2;
  for (int k = first; k <= last; ++k) {
    const float direction = odd ? angle + 2.0f * k * spread : angle + (2.0f * k + 1.0f) * spread;
    eng::Sprite* bullet = eng::Sprite::create(picture);
    scene->addEnemyBullet(Bullet::create(bullet, pos, std::cos(direction) * speed,
                                         std::sin(direction) * speed, 1.0f, power, scene));
  }
}

void Enemy::bulletAll(int n, float angle, float step, float speed, float multiplier, int power,
                      std::string picture) {
  for (int i = 0; i < n; ++i) {
    // The first bullet flies exactly at `angle`. A ring closes evenly when n x step is pi: 16
    // bullets with a step of pi/16 stand pi/8 apart.
    const float direction = angle + 2.0f * i * step;
    eng::Sprite* bullet = eng::Sprite::create(picture);
    scene->addEnemyBullet(Bullet::create(bullet, pos, std::cos(direction) * speed,
                                         std::sin(direction) * speed, multiplier, power, scene));
  }
}

bool Enemy::checkVisible() const {
  return !getHitRect().intersectsRect(GameData::getInstance()->getWindowSize());
}

bool Enemy::checkHp() const {
  return hp == 0;
}

Util::DIFFICULT Enemy::getDifficulty() {
  const int stored = GameData::getInstance()->getDifficult();
  if (Util::isDifficult(stored)) return static_cast<Util::DIFFICULT>(stored);
  // Without a row an enemy would keep HP 0 and a boss would die before its fight could end the
  // stage; the nearest known difficulty keeps the stage playable.
  const int held = std::clamp(stored, 0, Util::DIFFICULT_COUNT - 1);
  eng::logf("enemy", "unknown difficulty %d, playing %d", stored, held);
  return static_cast<Util::DIFFICULT>(held);
}

bool Enemy::isHellOrGod() const {
  return difficulty == Util::DIFFICULT_HELL || difficulty == Util::DIFFICULT_GOD;
}

void Enemy::calcHp(int base) {
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
      // The cast drops the fraction: a base of 45 gives 31 here and 67 on hard. A base of 1 would
      // become 0, which counts as dead.
      hp = static_cast<int>(base * 0.7);
      break;
    case Util::DIFFICULT_NORMAL:
      hp = base;
      break;
    case Util::DIFFICULT_HARD:
      hp = static_cast<int>(base * 1.5);
      break;
    case Util::DIFFICULT_HELL:
      hp = base * 2;
      break;
    case Util::DIFFICULT_GOD:
      hp = base * 4;
      break;
  }
}

int Enemy::calcGetPoint(int points) const {
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
      return points;
    case Util::DIFFICULT_NORMAL:
      return points * 2;
    case Util::DIFFICULT_HARD:
      return points * 3;
    case Util::DIFFICULT_HELL:
      return points * 4;
    case Util::DIFFICULT_GOD:
      return points * 8;
  }
  // Reached only by a value outside the enum's rows, which getDifficulty() keeps out.
  return 0;
}

void Enemy::damageEffect() {
  damageSprite->setOpacity(255);
  eng::Sprite* flash = damageSprite;
  damageSprite->runAction(eng::Sequence::create(
      eng::DelayTime::create(0.1f), eng::CallFunc::create([flash] { flash->setOpacity(0); })));
}

void Enemy::downPoint() {
  if (frame % kDecayPeriod != 0) return;
  // Needs one call per frame, as it acts only on multiples of 20: 30 points are down to 10 at
  // frame 400. A value set below the floor is lifted to 10. Frozen enemies keep their worth, since
  // exeAction() is not called.
  point = std::max(kPointFloor, point - 1);
}

void Enemy::itemDrop() {
  for (int i = 0; i < heartNum; ++i) {
    scene->addDropItem(
        HeartItem::create(eng::Sprite::create("game_mini_heart_icon.png"), pos, scene));
  }
  for (int i = 0; i < skillNum; ++i) {
    scene->addDropItem(
        SkillItem::create(eng::Sprite::create("game_mini_skill_icon.png"), pos, scene));
  }
}

eng::Rect Enemy::getHitRect() const {
  const eng::Vec2 p = getPosition();
  const eng::Size s = getContentSize();
  return eng::Rect{eng::Vec2{p.x - s.width / 2.0f, p.y - s.height / 2.0f}, s};
}

void Enemy::hop() {
  static constexpr float kRise[] = {8.0f, 7.0f, 5.0f, -20.0f, -30.0f, -40.0f};
  const int t = frame % 60;
  // Frames 54 to 59 of each 60 read the six table entries. They add up to -70, so with the sinking
  // in exe() a full cycle lowers the enemy by 130.
  if (t >= 54) pos.y += kRise[t - 54];
}

void Enemy::weave(float step) {
  if (frame % 2 == 0) return;
  const int t = frame % 80;
  auto square = [](int v) { return static_cast<float>(v * v); };
  // t is odd here, because 80 is even. From 11 to 19 the rises are 16, 9, 4, 1 and 0, and from 21
  // to 29 the falls mirror them, so each bump ends at the height it began. The second half does
  // the same leftwards and brings x back.
  if (t >= 11 && t <= 19) {
    pos.x += step;
    pos.y += square((20 - t) / 2);
  } else if (t >= 21 && t <= 29) {
    pos.x += step;
    pos.y -= square((t - 20) / 2);
  } else if (t >= 51 && t <= 59) {
    pos.x -= step;
    pos.y += square((60 - t) / 2);
  } else if (t >= 61 && t <= 69) {
    pos.x -= step;
    pos.y -= square((t - 60) / 2);
  }
  // Comes on top of the sinking in exe(): 80 frames lower the enemy by 160 in all.
  pos.y -= 2.0f;
}

bool Enemy::moveAndAttack() {
  move();
  // Must come before checkVisible(), which reads the node's position and would otherwise judge the
  // previous frame's place.
  setPosition(pos);
  if (aboveBulletLine()) {
    switch (difficulty) {
      case Util::DIFFICULT_HARD:
        hardAttack();
        break;
      case Util::DIFFICULT_HELL:
        hellAttack();
        break;
      case Util::DIFFICULT_GOD:
        godAttack();
        break;
      // Easy and normal both land here.
      default:
        attack();
        break;
    }
  }
  return checkVisible();
}

void Enemy::move() {}

void Enemy::attack() {}

void Enemy::hardAttack() {
  attack();
}

// Unlike hardAttack(), this does not fall back to attack(): a kind without its own version holds
// fire on hell, and likewise on god.
void Enemy::hellAttack() {}

void Enemy::godAttack() {}

bool Enemy::aboveBulletLine() const {
  return pos.y > GameData::getInstance()->getBulletLimit();
}

void Enemy::setUpBody(eng::Vec2 position, StageScene* stage, const char* body, const char* flash) {
  pos = position;
  scene = stage;
  sprite = eng::Sprite::create(body);
  damageSprite = eng::Sprite::create(flash);
  damageSprite->setOpacity(0);
  setPosition(position);
  sprite->setScale(kPictureScale);
  damageSprite->setScale(kPictureScale);
  addChild(sprite);
  // Added after the body so that the flash covers it; it stays at opacity 0 until damageEffect()
  // shows it.
  addChild(damageSprite);
  const eng::Size s = sprite->getContentSize();
  // Scaling the child pictures leaves this node's size alone, so the scale is multiplied in for
  // getHitRect(): a 16 x 16 picture gives 64 x 64.
  setContentSize(eng::Size{s.width * kPictureScale, s.height * kPictureScale});
}
