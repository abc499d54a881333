/*
 * Builds one stage from the choices stored in GameData and holds the state that play runs on.
 * init() makes the HUD, the map with its gameLayer, the characters that stand on gameLayer and the
 * layout loader, in that order. Map scale and scroll end go into GameData, where spawning and
 * scrolling read them back. stopFlag halts the frame step, gameState narrows it, and currentModal
 * names the layer that receives the back key. The accessors at the end let actors read and replace
 * the lists and states.
 */
#include "stage/StageScene.h"

#include "engine/core/Log.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "foundation/widgets/WidthVariableNumber.h"
#include "stage/PauseLayer.h"
#include "stage/actors/Player00.h"
#include "stage/actors/Player01.h"
#include "stage/actors/Player02.h"
#include "stage/actors/Player03.h"
#include "stage/actors/Player04.h"
#include "stage/actors/Player05.h"
#include "stage/actors/SupPlayer00.h"
#include "stage/actors/SupPlayer01.h"
#include "stage/actors/SupPlayer02.h"
#include "stage/actors/SupPlayer03.h"
#include "stage/actors/SupPlayer04.h"
#include "stage/actors/SupPlayer05.h"
#include "stage/effects/DamageAnimation.h"
#include "stage/effects/FullAnimation.h"
#include "stage/effects/SkillWindow.h"

namespace {

constexpr const char* kTag = "stage";
constexpr int kCharacters = 6;
constexpr int kStages = 4;
constexpr int kDifficulties = 5;

// Indexed by the stored stage, 0 to 3, like kMapPictures. Raising a count constant without adding
// entries would leave null pointers at the end of its tables.
const char* const kStageCodes[kStages] = {"ms702", "ms7e1", "ms7e2", "ms7e3"};
const char* const kMapPictures[kStages] = {"stage0.png", "stage1.png", "stage2.png", "stage3.png"};
// Characters 4 and 5 share one main picture but have their own in kSupportThumbs, so the two
// tables are not interchangeable.
const char* const kMainThumbs[kCharacters] = {"f700.png",
                                              "f701.png",
                                              "f750.png",
                                              "f752.png",
                                              "game_thumb_main_700.png",
                                              "game_thumb_main_700.png"};
const char* const kSupportThumbs[kCharacters] = {"f700.png", "f701.png", "f750.png",
                                                 "f752.png", "f702.png", "f751.png"};

eng::ProgressBar* makeBar(const char* picture, eng::Vec2 midpoint, float percentage) {
  eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create(picture));
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate(eng::Vec2{1.0f, 0.0f});
  bar->setPercentage(percentage);
  // placeOnFrame() relies on this left-middle anchor when it shifts a bar by half its width.
  bar->setAnchorPoint(eng::Vec2{0.0f, 0.5f});
  return bar;
}

// Lays a bar over its frame, centred on it.
void placeOnFrame(eng::ProgressBar* bar, eng::Node* frame) {
  const eng::Vec2 f = frame->getPosition();
  // The position set here is the bar's left end: with the frame at x 320 and a bar 200 wide it is
  // 220, so the bar spans 220 to 420.
  bar->setPosition(eng::Vec2{f.x - bar->getContentSize().width / 2.0f, f.y});
}

// Index into a table by a stored value; a damaged save falls back to the key's default.
int tableIndex(int value, int count, int fallback) {
  return value >= 0 && value < count ? value : fallback;
}

}  // namespace

eng::Scene* StageScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  StageScene* layer = StageScene::create();
  // When the layer cannot be created the caller still gets a scene, only an empty one.
  if (layer) scene->addChild(layer);
  return scene;
}

StageScene* StageScene::create() {
  return eng::createAutoreleased<StageScene>();
}

std::string StageScene::getLayoutFileName(int stage, int difficulty) {
  // Each number falls back to 0 on its own, so a bad stage keeps a good difficulty: stage 7 with
  // difficulty 3 gives "ms7023.txt".
  if (stage < 0 || stage >= kStages) stage = 0;
  if (difficulty < 0 || difficulty >= kDifficulties) difficulty = 0;
  return std::string(kStageCodes[stage]) + std::to_string(difficulty) + ".txt";
}

StageScene::StageScene() = default;

StageScene::~StageScene() {
  // The loader is not a node, so the scene graph does not free it. The pointer is still null if
  // init() stopped early, and deleting null does nothing.
  delete objectLoader;
}

// The order matters: createCharacters() adds to the gameLayer made by createMap(), and
// takeOpeningMusic() needs both the loader and mapNode. The counters and states are set last, so
// they also overwrite anything an actor changed while it was being created.
bool StageScene::init() {
  if (!BaseScene::init()) return false;
  GameData* data = GameData::getInstance();

  createHUD();
  createMap();
  createCharacters();
  objectLoader = ObjectLoader::create(getLayoutFileName(data->getStage(), data->getDifficult()));

  skillWindow = SkillWindow::create("game_window_skill.png");
  skillWindow->setPosition(ViewPoint::top(0, -140));
  gameLayer->addChild(skillWindow, 5);

  damageAnimation = DamageAnimation::create();
  damageAnimation->setPosition(eng::Vec2{0.0f, 0.0f});
  addChild(damageAnimation, 10);

  eng::Sprite* scoreLabel = eng::Sprite::create("game_lbl_score.png");
  scoreLabel->setAnchorPoint(eng::Vec2{0.0f, 1.0f});
  scoreLabel->setPosition(ViewPoint::topLeft(20, -20));
  addChild(scoreLabel, 3);
  scoreNumber = WidthVariableNumber::create(0, "common_number_2.png", 0, 8, eng::Vec2{1.0f, 1.0f});
  // The number may be null, in which case the stage runs without it; code that uses scoreNumber or
  // hpNumber has to allow for that.
  if (scoreNumber) {
    scoreNumber->setPosition(ViewPoint::topLeft(320, -20));
    addChild(scoreNumber, 9);
  }

  createPauseWindow();
  eng::Sprite* background = eng::Sprite::create("common_bg.jpg");
  background->setPosition(ViewPoint::center(0, 0));
  addChild(background, 0);

  scheduleUpdate();
  registerInput();

  score = 0;
  skillPoint = 0;
  heartPoint = 0;
  supPercent = data->getSupPercent();
  stageState = SCROLL;
  gameState = IN_PLAY;
  stopFlag = false;
  currentModal = nullptr;

  // Counted at set-up, so a run that is lost or abandoned counts as a play too.
  data->addTotalPlay();
  BgmPlayer::getInstance().playBgm("m730_boss.mp3", true);
  // Must follow playBgm() above, or the default track would replace the one the layout asks for.
  takeOpeningMusic();
  sendStartAnalytics();
  return true;
}

// A layout that opens with a music record, due before the map has moved, replaces the set-up's
// track here, in the same step: left to the first frame, a mix falling between the two would
// let the player hear the start of the boss track at the start of the stage.
void StageScene::takeOpeningMusic() {
  const std::vector<ObjectLoader::mapObject>& records = objectLoader->getRecords();
  if (records.empty() || records.front().type != 1) return;
  // Positions are compared with the map's y, which falls as the stage scrolls. With the map at y
  // 0, a music record at position 1 is taken now, while one at 0 is left to update().
  if (records.front().position <= static_cast<int>(mapNode->getPosition().y)) return;
  checkSpawnEnemy();
}

// The HUD hangs on the scene itself, at depths 2 to 8 and 9 for the numbers, so it lies over
// gameLayer at depth 1 and stays put when mapNode scrolls. The HP bar starts full and the other
// two empty, matching the zero points set in init().
void StageScene::createHUD() {
  GameData* data = GameData::getInstance();

  eng::Sprite* mask = eng::Sprite::create("game_stage_mask.png");
  mask->setAnchorPoint(eng::Vec2{0.5f, 0.0f});
  mask->setPosition(ViewPoint::bottom(0, 0));
  addChild(mask, 2);

  eng::Sprite* hpFrame = eng::Sprite::create("game_hp_gauge_frame.png");
  hpFrame->setPosition(ViewPoint::bottomLeft(320, 220));
  addChild(hpFrame, 7);
  hpBar = makeBar("game_hp_gauge.png", eng::Vec2{0.0f, 1.0f}, 100.0f);
  placeOnFrame(hpBar, hpFrame);
  addChild(hpBar, 8);

  eng::Sprite* hpLabel = eng::Sprite::create("select_lbl_hp.png");
  hpLabel->setPosition(ViewPoint::bottomLeft(30, 255));
  addChild(hpLabel, 3);
  hpNumber = WidthVariableNumber::create(data->getHP(), "common_number_2.png", 0, 20,
                                         eng::Vec2{1.0f, 0.5f});
  if (hpNumber) {
    const eng::Vec2 l = hpLabel->getPosition();
    // Half the label's width plus a fixed 80 is added to the label's own position: a label 60 wide
    // puts the number 110 to its right.
    hpNumber->setPosition(eng::Vec2{l.x + hpLabel->getContentSize().width / 2.0f + 80.0f, l.y});
    addChild(hpNumber, 9);
  }

  skillButton = TapSprite::create("game_btn_skill.png", "game_btn_skill_on.png");
  const eng::Size skillSize = skillButton->getContentSize();
  skillButton->setPosition(ViewPoint::bottomLeft(skillSize.width / 2, skillSize.height / 2));
  addChild(skillButton, 4);
  skillGlow = FullAnimation::create("game_btn_skill_full.png");
  // The glow sits exactly behind its button, one depth lower, and starts stopped because the gauge
  // is empty.
  skillGlow->setPosition(skillButton->getPosition());
  skillGlow->stop();
  addChild(skillGlow, 3);

  eng::Sprite* mainThumb =
      eng::Sprite::create(kMainThumbs[tableIndex(data->getPlayer(), kCharacters, 0)]);
  mainThumb->setAnchorPoint(eng::Vec2{0.5f, 0.0f});
  mainThumb->setPosition(ViewPoint::bottomLeft(70, 0));
  mainThumb->setScale(0.45f);
  addChild(mainThumb, 5);

  eng::Sprite* skillFrame = eng::Sprite::create("skill_gauge_frame.png");
  const eng::Size sf = skillFrame->getContentSize();
  // The offset scales with the picture: a frame 300 by 40 goes 200 in from the left and 80 up. The
  // heart frame below mirrors this with a negative x.
  skillFrame->setPosition(ViewPoint::bottomLeft(2 * sf.width / 3, 2 * sf.height));
  addChild(skillFrame, 7);
  skillBar = makeBar("skill_gauge.png", eng::Vec2{0.0f, 1.0f}, 0.0f);
  placeOnFrame(skillBar, skillFrame);
  addChild(skillBar, 8);

  heartButton = TapSprite::create("game_btn_heart.png", "game_btn_heart_on.png");
  const eng::Size heartSize = heartButton->getContentSize();
  heartButton->setPosition(ViewPoint::bottomRight(-heartSize.width / 2, heartSize.height / 2));
  addChild(heartButton, 4);
  heartGlow = FullAnimation::create("game_btn_heart_full.png");
  heartGlow->setPosition(heartButton->getPosition());
  heartGlow->stop();
  addChild(heartGlow, 3);
  // Both buttons must exist by now, since bindButtons() uses the two pointers without a check.
  bindButtons();

  eng::Sprite* supportThumb =
      eng::Sprite::create(kSupportThumbs[tableIndex(data->getSupport(), kCharacters, 0)]);
  supportThumb->setAnchorPoint(eng::Vec2{0.5f, 0.0f});
  supportThumb->setPosition(ViewPoint::bottomRight(-70, 0));
  supportThumb->setScale(0.45f);
  addChild(supportThumb, 5);

  eng::Sprite* heartFrame = eng::Sprite::create("heart_gauge_frame.png");
  const eng::Size hf = heartFrame->getContentSize();
  heartFrame->setPosition(ViewPoint::bottomRight(-2 * hf.width / 3, 2 * hf.height));
  addChild(heartFrame, 7);
  heartBar = makeBar("heart_gauge.png", eng::Vec2{1.0f, 0.0f}, 0.0f);
  placeOnFrame(heartBar, heartFrame);
  addChild(heartBar, 8);
}

// Fits the picture to the window's width and works out how far the map may scroll. The results are
// stored in GameData, so they describe the stage built last.
void StageScene::createMap() {
  GameData* data = GameData::getInstance();
  const eng::Rect window = data->getWindowSize();

  gameLayer = eng::Node::create();
  gameLayer->setContentSize(window.size);
  addChild(gameLayer, 1);
  mapNode = eng::Node::create();
  gameLayer->addChild(mapNode, 0);

  const char* mapPicture = kMapPictures[tableIndex(data->getStage(), kStages, 0)];
  eng::Sprite* map = eng::Sprite::create(mapPicture);
  map->setAnchorPoint(eng::Vec2{0.0f, 0.0f});
  map->setPosition(window.origin);
  eng::Size picture = map->getContentSize();
  // Written as a negated "greater than" so that a NaN size is caught along with zero and negative
  // ones. The fallback gives scale 1 and a map top of 0, so such a map does not scroll.
  if (!(picture.width > 0.0f) || !(picture.height > 0.0f)) {
    // Without a usable picture the scale would be infinite; play on a map the window's size.
    eng::logf(kTag, "map picture %s missing or empty, playing on a %gx%g map", mapPicture,
              window.size.width, window.size.height);
    picture = window.size;
  }
  // gameLayer has the window's width, so a picture 640 wide in a window 960 wide is scaled by 1.5.
  const float scale = gameLayer->getContentSize().width / picture.width;
  map->setScale(scale);
  map->setColor(eng::Color3B{150, 150, 150});
  mapNode->addChild(map);

  data->setMapScale(scale);
  data->setMapSpHeight(picture.height);
  // The scale and height must be stored first, as they are read back here. A picture 4000 high at
  // scale 1.5 in a window 1440 high gives 4560, and scrolling ends once mapNode's y is down to
  // -4560.
  data->setMapTop(data->getMapSpHeight() * data->getMapScale() - window.size.height);
}

// The actors receive this scene while init() is still running: objectLoader and skillWindow are
// still null, so their creation must not depend on them.
void StageScene::createCharacters() {
  GameData* data = GameData::getInstance();
  const eng::Rect window = data->getWindowSize();
  const eng::Vec2 mainStart{window.getMidX(), window.getMinY() + 100.0f};
  switch (data->getPlayer()) {
    case 1:
      player = Player01::create(mainStart, this);
      break;
    case 2:
      player = Player02::create(mainStart, this);
      break;
    case 3:
      player = Player03::create(mainStart, this);
      break;
    case 4:
      player = Player04::create(mainStart, this);
      break;
    case 5:
      player = Player05::create(mainStart, this);
      break;
    // Covers character 0 and any value out of range, in step with tableIndex(), which falls back
    // to thumbnail 0 for the same values.
    default:
      player = Player00::create(mainStart, this);
      break;
  }
  gameLayer->addChild(player, 3);

  // The support character starts at the window's bottom right corner and, at depth 2, is drawn
  // beneath the main one at depth 3.
  const eng::Vec2 supportStart{window.getMaxX(), window.getMinY()};
  switch (data->getSupport()) {
    case 1:
      supPlayer = SupPlayer01::create(supportStart, this);
      break;
    case 2:
      supPlayer = SupPlayer02::create(supportStart, this);
      break;
    case 3:
      supPlayer = SupPlayer03::create(supportStart, this);
      break;
    case 4:
      supPlayer = SupPlayer04::create(supportStart, this);
      break;
    case 5:
      supPlayer = SupPlayer05::create(supportStart, this);
      break;
    default:
      supPlayer = SupPlayer00::create(supportStart, this);
      break;
  }
  gameLayer->addChild(supPlayer, 2);
}

void StageScene::createPauseWindow() {
  eng::MenuItemSprite* play =
      eng::MenuItemSprite::create(eng::Sprite::create("game_btn_pause.png"),
                                  eng::Sprite::create("game_btn_pause.png"), nullptr);
  eng::MenuItemSprite* paused =
      eng::MenuItemSprite::create(eng::Sprite::create("game_btn_pause_on.png"),
                                  eng::Sprite::create("game_btn_pause_on.png"), nullptr);
  // The items' own callbacks are null; the toggle alone reports a press. Index 0 is the running
  // state and index 1 the paused one.
  pauseToggle = eng::MenuItemToggle::create([this](eng::Ref* sender) { pressPauseButton(sender); },
                                            {play, paused});
  pauseToggle->setAnchorPoint(eng::Vec2{1.0f, 1.0f});
  pauseToggle->setPosition(ViewPoint::topRight(-20, -20));
  eng::Menu* menu = eng::Menu::create({pauseToggle});
  menu->setPosition(eng::Vec2{0.0f, 0.0f});
  addChild(menu, 4);

  // Made once, hidden, and reused for each pause. Its first callback resumes play, the second
  // leaves for the menu.
  pauseLayer = PauseLayer::create(
      [this](eng::Ref*) { resumeFromPause(); },
      [](eng::Ref*) { SceneRegistry::getInstance()->replaceScene(SceneRegistry::MENU); });
  addChild(pauseLayer, 10);
  pauseLayer->hide();
}

// Undoes the pausing half of pressPauseButton(). The toggle was disabled there, so it has to be
// put back to index 0 and enabled here, or the stage could not be paused again.
void StageScene::resumeFromPause() {
  pauseToggle->setSelectedIndex(0);
  pauseToggle->setEnabled(true);
  stopFlag = false;
  pauseLayer->hide();
  currentModal = nullptr;
}

void StageScene::sendStartAnalytics() {
  GameData* data = GameData::getInstance();
  const std::string stageWord = data->getStageString(Util::STAGE(data->getStage()));
  AppPlatform::SendAppView("game");
  AppPlatform::SendEvent(stageWord, "start",
                         data->getDifficultString(Util::DIFFICULT(data->getDifficult())));
  const int main = data->getPlayer();
  // Characters 4 and 5 send no character event; the view and start events above go out for
  // everyone.
  if (main >= 0 && main <= 3) {
    AppPlatform::SendEvent(stageWord, "character", data->getPlayerString(Util::PLAYER(main)));
  }
}

// An open modal layer decides what the back key does. Without one the key is only logged and play
// goes on.
void StageScene::back() {
  if (currentModal) {
    currentModal->back();
  } else {
    eng::logf(kTag, "back key");
  }
}

StageScene::ObjectList StageScene::getEnemyBullets() const {
  return enemyBullets;
}
// Swaps the list only: bullets left out of the new one are not detached from their parent node.
// Bullets still waiting in pendingEnemyBullets are not affected either. An actor may call this
// during its own step, which stepList() allows for.
void StageScene::setEnemyBullets(ObjectList bullets) {
  enemyBullets = std::move(bullets);
}
StageScene::ObjectList StageScene::getMineBullets() const {
  return mineBullets;
}
void StageScene::setMineBullets(ObjectList bullets) {
  mineBullets = std::move(bullets);
}
StageScene::ObjectList StageScene::getEnemys() const {
  return enemys;
}
void StageScene::setEnemys(ObjectList enemies) {
  enemys = std::move(enemies);
}
BasePlayer* StageScene::getPlayer() const {
  return player;
}
// The pointer is not retained, and update() and the touch handlers use it unchecked, so it must be
// non-null and kept alive by the scene graph.
void StageScene::setPlayer(BasePlayer* main) {
  player = main;
}
BasePlayer* StageScene::getSupPlayer() const {
  return supPlayer;
}
void StageScene::setSupPlayer(BasePlayer* support) {
  supPlayer = support;
}
StageScene::ObjectList StageScene::getDropItem() const {
  return dropItems;
}
// This list also sets the pace: the map scrolls at 3 per frame only while both it and the enemy
// list are empty, otherwise at 1.
void StageScene::setDropItem(ObjectList items) {
  dropItems = std::move(items);
}
StageScene::STAGE_STATE StageScene::getStageState() const {
  return stageState;
}
// Takes effect through the frame step: BOSS_STOP and BOSS_DEFEATED hold the map, and CLEARED
// brings up the clear overlay on the next step that is not stopped.
void StageScene::setStageState(STAGE_STATE state) {
  stageState = state;
}
StageScene::GAME_STATE StageScene::getGameState() const {
  return gameState;
}
// In SKILL_STOP update() ends right after the main character's step; in DEAD the skill and heart
// buttons are ignored.
void StageScene::setGameState(GAME_STATE state) {
  gameState = state;
}
