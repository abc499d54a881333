/*
 * Builds a real stage for a chosen line-up and gives tests the means to put enemies, shooters and
 * bullets into it and to take fired shots out. buildStage must come first, since the other helpers
 * use the stage it leaves behind. That stage is owned by one reference here, while tests work
 * through the plain pointer.
 */
#include "stage/bullets/BulletStage.h"

#include "engine/core/AutoreleasePool.h"
#include "foundation/GameData.h"

void BulletStage::TearDown() {
  // What the test made and did not keep goes with the pool, then the stage with its actors.
  eng::AutoreleasePool::getInstance()->drain();
  built = nullptr;
  StageFixture::TearDown();
}

void BulletStage::buildStage(Util::PLAYER main, Util::PLAYER support,
                             std::vector<Util::BULLET_TYPE> supportEquipment) {
  // The earlier stage is let go before the choices change. The plain pointer is only valid again
  // once the last line has set it.
  built = nullptr;
  GameData* data = GameData::getInstance();
  data->setPlayer(main);
  data->setSupport(support);
  // With an empty list the equipment held in GameData is left as it is.
  if (!supportEquipment.empty()) data->setBullets(supportEquipment, support);
  built = StageScene::create();
  // The new stage outlives this drain because the member already holds a reference to it.
  eng::AutoreleasePool::getInstance()->drain();
  stage = built.get();
}

eng::Rect BulletStage::window() const {
  return GameData::getInstance()->getWindowSize();
}

eng::Vec2 BulletStage::openSpot() const {
  const eng::Rect w = window();
  return eng::Vec2{w.getMidX(), w.getMaxY() - 100.0f};
}

hvtest::TestEnemy* BulletStage::addEnemy(eng::Vec2 at, eng::Size size, bool accepts) {
  hvtest::TestEnemy* enemy = hvtest::TestEnemy::create(at, size, accepts);
  stage->addEnemy(enemy);
  return enemy;
}

hvtest::TestShooter* BulletStage::addShooter(eng::Vec2 at) {
  hvtest::TestShooter* shooter = hvtest::TestShooter::create(stage, at);
  stage->getGameLayer()->addChild(shooter);
  return shooter;
}

hvtest::TestShooter* BulletStage::addShooter() {
  const eng::Rect w = window();
  return addShooter({w.getMidX(), w.getMinY() + 300.0f});
}

void BulletStage::addEnemyBulletNow(Bullet* bullet) {
  stage->getGameLayer()->addChild(bullet);
  // This is a copy, so the longer list has to be set back or the stage would not see the bullet.
  StageScene::ObjectList bullets = stage->getEnemyBullets();
  bullets.pushBack(bullet);
  stage->setEnemyBullets(bullets);
}

std::vector<eng::RefPtr<Bullet>> BulletStage::takeShots() {
  std::vector<eng::RefPtr<Bullet>> shots;
  const StageScene::ObjectList list = stage->getMineBullets();
  for (size_t i = 0; i < list.size(); ++i) {
    Bullet* bullet = dynamic_cast<Bullet*>(list.at(i));
    if (bullet == nullptr) continue;
    // The reference is taken before the bullet leaves its parent, so it stays alive for the
    // caller.
    shots.emplace_back(bullet);
    bullet->removeFromParent();
  }
  stage->setMineBullets(StageScene::ObjectList{});
  return shots;
}

namespace hvtest {

eng::Sprite* square(float side) {
  eng::Sprite* sprite = eng::Sprite::create();
  sprite->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, eng::Size{side, side}});
  return sprite;
}

}  // namespace hvtest
