/*
 * Opens a stage on a chosen difficulty, replaces the random source with a script, and steps an
 * enemy while recording the bullets it adds. The scripted source holds a pointer to this fixture,
 * so TearDown() clears it before the base class tears down; a source left in place could be called
 * after the fixture is gone.
 */
#include "stage/enemies/EnemyStage.h"

#include <cmath>

#include "stage/actors/BasePlayer.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/Enemy.h"

void EnemyStage::TearDown() {
  eng::Random::getInstance()->setSource({});
  StageFixture::TearDown();
}

StageScene* EnemyStage::open(Util::DIFFICULT difficulty) {
  GameData::getInstance()->setDifficult(difficulty);
  return openStage();
}

void EnemyStage::scriptDraws(std::vector<uint32_t> values) {
  scripted = std::move(values);
  next = 0;
  draws = 0;
  eng::Random::getInstance()->setSource([this] {
    ++draws;
    // `scripted` needs at least one value, because the index is capped at size() - 1; with {3}
    // every draw yields 3.
    const uint32_t value = scripted[std::min(next, scripted.size() - 1)];
    ++next;
    return value;
  });
}

std::map<int, size_t> EnemyStage::firing(Enemy* enemy, int frames, eng::Vec2 at) {
  std::map<int, size_t> shots;
  for (int i = 0; i < frames; ++i) {
    enemy->setPos(at);
    const size_t before = pending();
    enemy->exe();
    if (pending() > before) shots[enemy->getFrame()] = pending() - before;
  }
  return shots;
}

std::vector<float> EnemyStage::pendingDirections(size_t from) const {
  std::vector<float> directions;
  const auto& list = stage->getPendingEnemyBullets();
  for (size_t i = from; i < list.size(); ++i) {
    const auto* bullet = dynamic_cast<Bullet*>(list.at(i));
    const eng::Vec2 v = bullet->getVelocity();
    directions.push_back(std::atan2(v.y, v.x));
  }
  return directions;
}

eng::Vec2 EnemyStage::playerAt(eng::Vec2 at) {
  stage->getPlayer()->setPosition(at);
  return at;
}
