// `halvoreen_screen_tour --window WxH --out DIR`: walks a headless game through every screen a
// player meets, with the largest numbers and longest names the game can show, and saves one
// picture of each into DIR. The screen sheet lays these out side by side for five window
// shapes, to be looked at by eye; nothing here is part of the game.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/files/FileUtils.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameApplication.h"
#include "foundation/GameData.h"
#include "foundation/PlayData.h"
#include "foundation/SceneRegistry.h"
#include "foundation/ViewPoint.h"
#include "foundation/launch/GameScenes.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuScene.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectLayer.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "menus/SplashScene.h"
#include "ranking/InputTextLayer.h"
#include "ranking/NetworkData.h"
#include "ranking/RankingLayer.h"
#include "ranking/RequestLayer.h"
#include "stage/GameOverLayer.h"
#include "stage/StageScene.h"
#include "story/AdvScene.h"
#include "support/FakeHttpTransport.h"

namespace {

// Set once from --out. Pictures go straight into this folder, while the game's own data lives in
// its "data" subfolder, which is cleared before and after a tour.
std::filesystem::path outDir;
// A picture that could not be saved is counted here and the tour goes on; main turns any count
// above zero into exit status 1.
int failures = 0;

eng::Director* director() {
  return eng::Director::getInstance();
}

// Runs game time as whole frames of a sixtieth of a second, the interval set in setUp. The added
// half rounds to the nearest frame, so that a product landing just under a whole number does not
// lose one: step(0.3f) runs 18 frames and step(3) runs 180.
void step(float seconds) {
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) eng::FrameLoop::getInstance()->step();
}

void shoot(const std::string& name) {
  const std::filesystem::path path = outDir / (name + ".png");
  if (!eng::FrameLoop::getInstance()->saveScreenshot(path.string())) {
    std::fprintf(stderr, "screen tour: %s could not be saved\n", path.c_str());
    ++failures;
  }
}

// The first scene has to be started and later ones replace it. One frame is run before returning,
// so that callers can take a picture or look up a node with running() straight away.
void run(eng::Scene* scene) {
  if (director()->getRunningScene() != nullptr) {
    director()->replaceScene(scene);
  } else {
    director()->runWithScene(scene);
  }
  eng::FrameLoop::getInstance()->step();
}

// Depth-first search that tests the root itself before its children and returns the first node
// that casts to T. A null root or no match gives null.
template <class T>
T* findUnder(eng::Node* root) {
  if (root == nullptr) return nullptr;
  if (auto* hit = dynamic_cast<T*>(root)) return hit;
  for (eng::Node* child : root->getChildren()) {
    if (T* hit = findUnder<T>(child)) return hit;
  }
  return nullptr;
}

// Works whether T is the running scene itself or a node somewhere below it; null when no scene
// runs yet.
template <class T>
T* running() {
  return findUnder<T>(director()->getRunningScene());
}

// A finger down and up on the node's middle, then a frame for its callback.
void tap(eng::Node* node) {
  // Lets callers pass a getter's result without checking it; a missing button is simply not
  // tapped.
  if (node == nullptr) return;
  const eng::Size size = node->getContentSize();
  // The middle is worked out in the node's own coordinates and then converted, so a node nested in
  // moved or scaled parents is still hit. Both phases below carry the same number and point, which
  // makes them one finger that did not move.
  const eng::Vec2 at = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
  eng::InputDispatcher* input = eng::InputDispatcher::getInstance();
  input->dispatchTouches(eng::InputDispatcher::Phase::Began, {{1, at}});
  input->dispatchTouches(eng::InputDispatcher::Phase::Ended, {{1, at}});
  eng::FrameLoop::getInstance()->step();
}

// Repeats whole strings, so a character of several bytes is never cut: twenty copies of a
// three-byte character make 60 bytes. Zero times gives an empty string.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The ranking server's answers: a top list of ranks past a thousand, seven-digit scores and
// names of twenty wide characters; every other request succeeds with an empty body.
eng::HttpResponse answer(const eng::HttpRequest& request) {
  eng::HttpResponse response;
  response.success = true;
  response.statusCode = 200;
  if (request.url.find("getscore") != std::string::npos) {
    // Records are separated by '@'. The first holds four numbers; each later one holds a name, a
    // rank, a score and two more numbers. Ranks widen from 1 to 100000 while scores fall from
    // 9999999 to 6666666, and the last name is forty characters long where the others have twenty.
    response.body = "0,0,123456,9999999@" + repeat("\xE3\x83\xAF", 20) + ",1,9999999,0,1@" +
                    repeat("W", 20) + ",1000,8888888,2,3@" + repeat("W\xE3\x81\x82", 10) +
                    ",99999,7777777,3,2@" + repeat("\xE3\x81\x82", 40) + ",100000,6666666,1,0";
  }
  return response;
}

// Prepares the game without a real window, sound device or network. The singletons for the ranking
// server and the save are asked for only after the data folder is set. Returns false when the
// server address is refused or there is no game data.
bool setUp(eng::Size window, const std::filesystem::path& data) {
  GameScenes::registerAll(*SceneRegistry::getInstance());
  eng::FrameLoop::getInstance()->setHeadless(true);
  // Has to come before the design resolution is chosen below, because that choice is made from the
  // director's frame size.
  eng::FrameLoop::getInstance()->setOffscreenFrameSize(window);
  if (!director()->getView()) eng::FrameLoop::getInstance()->openView("Halvoreen");
  director()->setFrameInterval(1.0f / 60);
  const auto design = GameApplication::chooseDesignResolution(director()->getFrameSize());
  director()->setDesignResolution(design.size.width, design.size.height, design.policy);
  eng::Audio::setInstance(std::make_unique<eng::NullAudio>());

  eng::FileUtils* files = eng::FileUtils::getInstance();
  // Clears what an interrupted tour may have left, so that every tour starts without a save.
  // Pictures beside this folder are not touched.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  files->setDataDir(data.string());
  files->setSearchPaths(GameApplication::resourceFolders());

  auto transport = std::make_unique<eng::FakeHttpTransport>();
  transport->setResponder(answer);
  eng::HttpClient::getInstance()->setTransport(std::move(transport));
  if (!NetworkData::getInstance()->setServerAddress("http://ranking.test")) return false;
  ViewPoint::getInstance()->reload();
  return GameData::getInstance() != nullptr;
}

// The largest numbers a player can reach: level 10 with full friendship, and the longest way
// to a next level on another character; every character and difficulty unlocked.
void fillSaveData() {
  GameData* data = GameData::getInstance();
  for (Util::PLAYER extra : {Util::PLAYER_LUC, Util::PLAYER_MIK}) data->setUnlockedCharacter(extra);
  data->growPlayer(Util::PLAYER_ERI, 37000);
  data->setPlayer(Util::PLAYER_NAR);
  data->growPlayer(Util::PLAYER_NAR, GameData::EXP_MAX);
  data->growSupportHeart(GameData::SUP_PERCENT_MAX);
  for (int stage = 0; stage < 4; ++stage) {
    const auto s = static_cast<Util::STAGE>(stage);
    data->setStageDifficultUnlock(s, Util::DIFFICULT_UNLOCK_GOD);
    // Only the easy difficulty gets a record, which is also the one menus() shows on the ranking
    // page.
    data->setHighScore(s, Util::DIFFICULT_EASY, 9999999);
  }
  data->setSelectStage({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2, Util::STAGE_3});
  data->setRankingStage({Util::STAGE_0, Util::STAGE_1, Util::STAGE_2, Util::STAGE_3});
}

// Walks the menu pages in the order of the picture numbers. A page that cannot be found ends this
// walk early; story() and stage() still run afterwards.
void menus() {
  run(SplashScene::createScene());
  shoot("01_splash");

  // Set before the scene is created, so that its first frame can be pictured with the overlay and
  // the title again three seconds later.
  GameData::getInstance()->setStarting(true);
  run(MenuScene::createScene());
  shoot("02_title_overlay");
  step(3);
  shoot("03_title");
  MenuScene* menu = running<MenuScene>();
  if (menu == nullptr) return;

  menu->setLayerAnimation(LAYER_SETTING);
  step(0.5f);
  shoot("04_settings");
  if (RequestLayer* form = RequestLayer::create()) {
    menu->getPage(LAYER_SETTING)->addChild(form, 3);
    step(0.5f);
    shoot("05_request_form");
    // Taken off again so that the form does not stay on the settings page for the rest of the
    // walk.
    form->removeFromParent();
  }

  menu->setLayerAnimation(LAYER_SELECT);
  step(0.5f);
  shoot("06_select");
  auto* select = dynamic_cast<SelectLayer*>(menu->getPage(LAYER_SELECT));
  if (select == nullptr) return;
  // Each picker is opened by a tap on the page, pictured, and closed through its own button before
  // the next tap, since an open character picker swallows every touch meant for the page below.
  tap(select->getDifficultButton());
  step(0.3f);
  shoot("07_select_difficulty");
  if (auto* picker = dynamic_cast<SelectDifficultLayer*>(select->getOpenPicker())) {
    tap(picker->getOkButton());
  }
  tap(select->getMainWindow());
  step(0.3f);
  shoot("08_select_main");
  if (auto* picker = dynamic_cast<SelectMainCharacterLayer*>(select->getOpenPicker())) {
    // The OK button is the first one a character picker adds, so index 0 confirms and closes it.
    tap(picker->getButtons().at(0));
  }
  tap(select->getSupportWindow());
  step(0.3f);
  shoot("09_select_support");
  if (auto* picker = dynamic_cast<SelectSupportCharacterLayer*>(select->getOpenPicker())) {
    tap(picker->getButtons().at(0));
  }

  // The first visit without a ranking name asks for one.
  GameData::getInstance()->setUserName("");
  menu->setLayerAnimation(LAYER_RANKING);
  step(0.5f);
  shoot("10_ranking_name");
  auto* ranking = dynamic_cast<RankingLayer*>(menu->getPage(LAYER_RANKING));
  if (ranking == nullptr) return;
  // The form is removed without being filled in; the long name goes directly into the save, and
  // updateUI then redraws the page with it.
  if (auto* form = findUnder<InputTextLayer>(ranking)) form->removeFromParent();
  GameData::getInstance()->setUserName(repeat("\xE3\x83\xAF", 20));
  ranking->updateUI(Util::DIFFICULT_EASY);
  step(0.2f);
  shoot("11_ranking");
  tap(ranking->getButtons().at(2));
  step(0.5f);
  shoot("12_ranking_record");
}

void story() {
  run(AdvScene::createScene());
  step(2);
  shoot("13_story");
}

void stage() {
  GameData* data = GameData::getInstance();
  data->setStage(Util::STAGE_0);
  data->getAdvShow("s7910.txt");  // the stage's opening story has been seen
  run(StageScene::createScene());
  step(3);
  auto* scene = running<StageScene>();
  if (scene == nullptr) return;
  scene->addScore(9999999);
  step(0.1f);
  shoot("14_stage");
  scene->pressPauseButton(nullptr);
  step(0.3f);
  shoot("15_pause");
  // The second press ends the pause, so that the pause screen does not lie over the pictures that
  // follow.
  scene->pressPauseButton(nullptr);
  step(0.3f);
  if (GameOverLayer* over = GameOverLayer::create(scene)) {
    scene->addChild(over, 10);
    step(0.8f);
    shoot("16_game_over");
    // The game over layer is only laid over the running stage; with it gone the same scene can go
    // on to show its result.
    over->removeFromParent();
  }
  scene->showResult();
  step(8);
  shoot("17_result");
}

}  // namespace

// Exit status 2 means bad arguments, 1 a failed setup or an unsaved picture, and 0 a complete set
// of saves. Options are read in pairs, so a lone "--out" is not read and ends in the usage
// message.
int main(int argc, char** argv) {
  eng::Size window(640, 1136);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--window") {
      int w = 0, h = 0;
      // Both numbers must be read and lie from 100 to 4000: "640x1136" passes, while "640" yields
      // one number and is refused. The count is tested first, so a half-read size is never used.
      if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 4000 ||
          h > 4000) {
        std::fprintf(stderr, "screen tour: bad window size %s\n", argv[i + 1]);
        return 2;
      }
      window = eng::Size(static_cast<float>(w), static_cast<float>(h));
    } else if (option == "--out") {
      outDir = argv[i + 1];
    } else {
      std::fprintf(stderr, "screen tour: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: %s --window WxH --out DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::create_directories(outDir);
  if (!setUp(window, outDir / "data")) {
    std::fprintf(stderr, "screen tour: the game could not be set up\n");
    return 1;
  }
  fillSaveData();
  menus();
  story();
  stage();
  // An empty scene and one more frame let go of the stage before its data folder is deleted.
  director()->replaceScene(eng::Scene::create());
  eng::FrameLoop::getInstance()->step();
  std::filesystem::remove_all(outDir / "data");
  return failures == 0 ? 0 : 1;
}
