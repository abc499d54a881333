/*
 * Builds a real StageScene without a visible window, over a temporary data directory, and supplies
 * the enemies, shooter and bullet access that stage tests work with. The constructor swaps
 * process-wide state (data directory, search paths, settings store, GameData) before it creates
 * the scene; the destructor lets the scene go and then puts the directory and paths back. Because
 * that state is shared, two testbeds must not overlap in time.
 */
#include "StageTestbed.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameApplication.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "support/SeenStories.h"

namespace hvtest {

// Only the last path component is returned, so a test can name "7006.png" whatever resource folder
// it was found in.
std::string pictureOf(const eng::Sprite* sprite) {
  if (sprite == nullptr || sprite->getTexture() == nullptr) return "";
  return std::filesystem::path(sprite->getTexture()->getPath()).filename().string();
}

TestEnemy* TestEnemy::create(eng::Vec2 at, eng::Size size, bool accepts) {
  return eng::createAutoreleased<TestEnemy>(at, size, accepts);
}

bool TestEnemy::init(eng::Vec2 at, eng::Size size, bool accept) {
  if (!eng::Node::init()) return false;
  setPosition(at);
  setContentSize(size);
  accepts = accept;
  return true;
}

// A refused hit still counts in hits but adds nothing to damage, which lets a test tell "was hit"
// from "was hurt".
bool TestEnemy::addDamage(int power) {
  ++hits;
  if (accepts) damage += power;
  return accepts;
}

TestShooter* TestShooter::create(StageScene* stage, eng::Vec2 at) {
  return eng::createAutoreleased<TestShooter>(stage, at);
}

bool TestShooter::init(StageScene* stage, eng::Vec2 at) {
  if (!eng::Node::init()) return false;
  scene = stage;
  moveTo(at);
  return true;
}

void TestShooter::exeAction() {
  // Calling an empty std::function throws, so a shooter without an onTick does nothing here.
  if (onTick) onTick(*this);
}

// Uses the position and scene that init() stored, so it belongs after create().
void TestShooter::giveBody(const char* strip, int cellSize) {
  setUpBody(strip, cellSize, position, scene);
}

// The character's own position and the node's position are separate values and have to be kept
// equal.
void TestShooter::moveTo(eng::Vec2 at) {
  position = at;
  setPosition(at);
}

StageTestbed::StageTestbed(Util::PLAYER main, Util::PLAYER support,
                           std::vector<Util::BULLET_TYPE> supportEquipment) {
  std::string pattern = (std::filesystem::temp_directory_path() / "hvstage-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real path
  // afterwards. On failure dataDir stays empty, and the destructor then removes nothing.
  if (::mkdtemp(pattern.data()) != nullptr) dataDir = pattern;
  eng::FileUtils* files = eng::FileUtils::getInstance();
  savedDataDir = files->getDataDir();
  savedSearchPaths = files->getSearchPaths();
  // Closed before the directory changes, so that a store opened over the old directory is not
  // carried into the test.
  eng::SettingsStore::closeInstance();
  files->setDataDir(dataDir);
  files->setSearchPaths(GameApplication::resourceFolders());

  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!director->hasWindow()) director->createWindow("Halvoreen", eng::Size(640, 1136));
  director->setDesignResolution(640, 1136, eng::ResolutionPolicy::FixedHeight);
  ViewPoint::getInstance()->reload();
  markStagePassagesSeen();
  GameData* data = GameData::getInstance();
  // StageScene::create() takes no arguments, so the characters and equipment have to be in
  // GameData before it runs.
  data->setPlayer(main);
  data->setSupport(support);
  if (!supportEquipment.empty()) data->setBullets(supportEquipment, support);
  // The RefPtr takes its reference before the pool is drained; the other way round, the new scene
  // could be gone before the test starts.
  stage = StageScene::create();
  eng::AutoreleasePool::getInstance()->drain();
}

StageTestbed::~StageTestbed() {
  // What the test made and did not keep goes with the pool, then the stage with its actors.
  eng::AutoreleasePool::getInstance()->drain();
  stage = nullptr;
  eng::SettingsStore::closeInstance();
  eng::FileUtils::getInstance()->setDataDir(savedDataDir);
  eng::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
  if (!dataDir.empty()) {
    // With an error_code, remove_all reports a failed removal instead of throwing from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }
}

eng::Rect StageTestbed::window() const {
  return GameData::getInstance()->getWindowSize();
}

eng::Vec2 StageTestbed::openSpot() const {
  const eng::Rect w = window();
  return eng::Vec2{w.getMidX(), w.getMaxY() - 100.0f};
}

TestEnemy* StageTestbed::addEnemy(eng::Vec2 at, eng::Size size, bool accepts) {
  TestEnemy* enemy = TestEnemy::create(at, size, accepts);
  stage->addEnemy(enemy);
  return enemy;
}

TestShooter* StageTestbed::addShooter(eng::Vec2 at) {
  TestShooter* shooter = TestShooter::create(stage.get(), at);
  stage->getGameLayer()->addChild(shooter);
  return shooter;
}

void StageTestbed::addEnemyBulletNow(Bullet* bullet) {
  stage->getGameLayer()->addChild(bullet);
  // This list is a copy, so the bullet reaches the stage only when the list is set back.
  StageScene::ObjectList bullets = stage->getEnemyBullets();
  bullets.pushBack(bullet);
  stage->setEnemyBullets(bullets);
}

std::vector<eng::RefPtr<Bullet>> StageTestbed::takeShots() {
  std::vector<eng::RefPtr<Bullet>> shots;
  const StageScene::ObjectList list = stage->getMineBullets();
  for (size_t i = 0; i < list.size(); ++i) {
    Bullet* bullet = dynamic_cast<Bullet*>(list.at(i));
    if (bullet == nullptr) continue;
    // The reference is taken before the bullet leaves its parent, which may be its last other
    // owner.
    shots.emplace_back(bullet);
    bullet->removeFromParent();
  }
  stage->setMineBullets(StageScene::ObjectList{});
  return shots;
}

eng::Sprite* StageTestbed::square(float side) {
  eng::Sprite* sprite = eng::Sprite::create();
  sprite->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, eng::Size{side, side}});
  return sprite;
}

}  // namespace hvtest
