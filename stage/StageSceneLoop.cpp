/*
 * Advances play by one frame and turns layout records into music, story scenes, enemies and
 * bosses. update() first finishes a running story, then steps the main character, the map, the
 * spawns, the actor lists and the support character, in that order. checkSpawnEnemy() handles one
 * record per call, and spawnBoss() adds the banner and gauge to a boss. stopFlag skips the whole
 * step, a skill stop all but its beginning.
 */
#include "engine/core/Log.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/Common.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/ViewPoint.h"
#include "stage/StageClearLayer.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"
#include "stage/actors/Boss00.h"
#include "stage/actors/Boss01.h"
#include "stage/actors/Boss02.h"
#include "stage/actors/Boss03.h"
#include "stage/actors/Enemy00.h"
#include "stage/actors/Enemy01.h"
#include "stage/actors/Enemy02.h"
#include "stage/actors/Enemy04.h"
#include "stage/actors/Enemy05.h"
#include "stage/actors/Enemy06.h"
#include "stage/actors/Enemy08.h"
#include "stage/actors/Enemy11.h"
#include "stage/effects/BossAnimation.h"
#include "stage/effects/SkillWindow.h"
#include "story/AdvLayer.h"

namespace {
constexpr const char* kTag = "stage";
}

void StageScene::update(float dt) {
  if (advLayer) {
    // False means the story has ended. The flag is cleared before the test below, so play resumes
    // in this same frame.
    if (!advLayer->advUpdate(dt)) {
      advLayer->removeFromParent();
      advLayer = nullptr;
      stopFlag = false;
    }
  }
  if (stopFlag) return;

  if (stageState == CLEARED) {
    eng::logf(kTag, "clear");
    // Set after the early return above, so the rest of this frame still runs, while later frames
    // stop there and no second overlay is made.
    stopFlag = true;
    PlayData::getInstance()->setStageClear(true);
    StageClearLayer* clear = StageClearLayer::create(this);
    addChild(clear, 10);
    currentModal = clear;
  }

  player->exe();
  if (gameState == SKILL_STOP) return;

  const float y = mapNode->getPosition().y;
  const float top = GameData::getInstance()->getMapTop();
  // The map's y falls towards -top. A boss stop or defeat holds it, and a cleared stage lets it
  // move again.
  if (y > -top && (stageState == SCROLL || stageState == CLEARED)) {
    const float step = (enemys.empty() && dropItems.empty()) ? 3.0f : 1.0f;
    mapNode->setPosition(eng::Vec2{mapNode->getPosition().x, y - step});
  }

  checkSpawnEnemy();

  if (stageState == SCROLL || stageState == BOSS_STOP) stepList(enemys);
  stepList(enemyBullets);
  // Merged after enemyBullets was stepped, so that list does not grow during its loop and a new
  // bullet takes its first step next frame.
  if (!pendingEnemyBullets.empty()) {
    for (StageObject* bullet : pendingEnemyBullets) {
      gameLayer->addChild(bullet, 4);
      enemyBullets.pushBack(bullet);
    }
    pendingEnemyBullets.clear();
  }
  stepList(mineBullets);
  stepList(dropItems);

  // A percent of 100 gives 10 + 10 = 20 points a frame, 99 gives 9, and anything below 10 gives
  // none.
  if (supPercent > 99) addHeartPoint(10);
  addHeartPoint(supPercent / 10);

  supPlayer->exe();
  skillWindow->exe();
}

// A true result from exe() means the actor is finished and leaves both its parent and the list.
void StageScene::stepList(ObjectList& list) {
  for (size_t i = 0; i < list.size();) {
    // Held while it steps: its exe() may replace the list it sits in.
    eng::RefPtr<StageObject> actor(list.at(i));
    if (!actor->exe()) {
      ++i;
      continue;
    }
    actor->removeFromParent();
    // If the actor is still at i it is erased there, and i stays put because the next one moves
    // into its slot. Otherwise the list changed during exe(), and the actor is searched for.
    if (i < list.size() && list.at(i) == actor.get()) {
      list.erase(i);
    } else {
      list.eraseObject(actor.get());
    }
  }
}

void StageScene::checkSpawnEnemy() {
  const ObjectLoader::mapObject record =
      objectLoader->load(static_cast<int>(mapNode->getPosition().y));
  // A parameter read from a file with carriage returns holds a NUL where the line ended.
  const std::string param = record.param.c_str();

  GameData* data = GameData::getInstance();
  const eng::Rect window = data->getWindowSize();
  // The parameter is an x in unscaled map units: 100 at scale 1.5 with the window's left edge at 0
  // gives 150. Spawns enter at the window's top edge. Music and story records use param as a name
  // and ignore the point.
  const eng::Vec2 point{Common::stoi(param) * data->getMapScale() + window.getMinX(),
                        window.getMaxY()};

  switch (record.type) {
    case 1:
      eng::logf(kTag, "bgm");
      BgmPlayer::getInstance().playBgm(param, true);
      break;
    case 2:
      eng::logf(kTag, "adv");
      if (data->getAdvShow(param)) {
        advLayer = AdvLayer::create(param);
        addChild(advLayer, 10);
        stopFlag = true;
      }
      break;
    case 3:
      addEnemy(Enemy00::create(point, this));
      break;
    case 4:
      addEnemy(Enemy01::create(point, this));
      break;
    case 5:
      addEnemy(Enemy02::create(point, this));
      break;
    case 6:
      addEnemy(Enemy04::create(point, this));
      break;
    case 7:
      addEnemy(Enemy05::create(point, this));
      break;
    case 8:
      addEnemy(Enemy06::create(point, this));
      break;
    case 9:
      addEnemy(Enemy08::create(point, this));
      break;
    case 10:
      addEnemy(Enemy11::create(point, this));
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      // Types 11 to 14 become bosses 0 to 3, so type 12 is boss 1.
      spawnBoss(record.type - 11, point);
      break;
    case 15:
      // Only the scrolling stops; enemies keep stepping in this state.
      stageState = BOSS_STOP;
      break;
    default:
      break;
  }
}

void StageScene::spawnBoss(int boss, eng::Vec2 point) {
  StageObject* newcomer = nullptr;
  switch (boss) {
    case 0:
      newcomer = Boss00::create(point, this);
      break;
    case 1:
      newcomer = Boss01::create(point, this);
      break;
    case 2:
      newcomer = Boss02::create(point, this);
      break;
    default:
      newcomer = Boss03::create(point, this);
      break;
  }
  // A boss joins the ordinary enemy list, so stepList() drives it like any enemy.
  addEnemy(newcomer);
  BossAnimation* banner = BossAnimation::create(boss);
  gameLayer->addChild(banner, 5);
  banner->start();
  createBossGauge();
}

void StageScene::createBossGauge() {
  eng::Sprite* back = eng::Sprite::create("game_boss_gauge_back.png");
  back->setPosition(ViewPoint::top(0, -100));
  gameLayer->addChild(back, 5);
  // bossHpBar is null until the first boss appears and then points at the newest gauge.
  bossHpBar = eng::ProgressBar::create(eng::Sprite::create("game_boss_gauge.png"));
  bossHpBar->setMidpoint(eng::Vec2{1.0f, 0.0f});
  bossHpBar->setBarChangeRate(eng::Vec2{1.0f, 0.0f});
  bossHpBar->setPercentage(100.0f);
  bossHpBar->setPosition(back->getPosition());
  gameLayer->addChild(bossHpBar, 5);
}
