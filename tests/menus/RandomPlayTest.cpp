// The whole game from the splash, played by a random player with two or three fingers who lifts
// several at once, loses touches to the system, reuses touch ids and presses the back key. Every
// so often the player stops and probes: within ten seconds of taps over the screen and the back
// key, something on the screen must change. A game that ignores all of that is locked.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "foundation/GameData.h"
#include "foundation/MenuLayer.h"
#include "foundation/ModalLayer.h"
#include "foundation/PlayData.h"
#include "foundation/widgets/FlipButton.h"
#include "foundation/widgets/SelectFlipButton.h"
#include "foundation/widgets/SwipeWindow.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/Snow.h"
#include "menus/SnowLayer.h"
#include "menus/SplashScene.h"
#include "support/FakeHttpTransport.h"

namespace {

using Phase = eng::InputDispatcher::Phase;
using Point = eng::InputDispatcher::TouchPoint;

constexpr int kFrames = 20000;
constexpr int kProbeEvery = 1000;
constexpr int kProbeBudget = 600;  // ten seconds

eng::InputDispatcher* input() {
  return eng::InputDispatcher::getInstance();
}

// A menu page behind the one in front: covered by it, nothing on it can be seen.
bool isHiddenPage(eng::Node* node) {
  auto* page = dynamic_cast<MenuLayer*>(node);
  if (page == nullptr) return false;
  auto* menu = dynamic_cast<MenuScene*>(page->getParent());
  return menu != nullptr && menu->getPage(menu->getCurrentLayer()) != page;
}

bool isControl(eng::Node* node) {
  return dynamic_cast<TapSprite*>(node) != nullptr || dynamic_cast<FlipButton*>(node) != nullptr ||
         dynamic_cast<SelectFlipButton*>(node) != nullptr ||
         dynamic_cast<SwipeWindow*>(node) != nullptr ||
         dynamic_cast<eng::EditBox*>(node) != nullptr ||
         dynamic_cast<eng::MenuItem*>(node) != nullptr;
}

// The centres of the controls a player sees on the screen: where the fingers mostly go.
void collectControls(eng::Node* node, std::vector<eng::Vec2>& out) {
  if (!node->isVisible() || isHiddenPage(node)) return;
  if (isControl(node)) {
    const eng::Size size = node->getContentSize();
    const bool centred = dynamic_cast<FlipButton*>(node) != nullptr ||
                         dynamic_cast<SelectFlipButton*>(node) != nullptr ||
                         dynamic_cast<SwipeWindow*>(node) != nullptr;
    out.push_back(node->convertToWorldSpace(centred ? eng::Vec2(0, 0)
                                                    : eng::Vec2(size.width / 2, size.height / 2)));
  }
  for (eng::Node* child : node->getChildren()) collectControls(child, out);
}

// What a player can tell apart on the screen, leaving out what moves by itself in every menu
// (falling snow, fades, slides) and the menu pages hidden behind the one in front: which nodes
// there are, in which order and depth, shown or not, with which picture or text.
void describe(eng::Node* node, int depth, std::string& out) {
  if (dynamic_cast<Snow*>(node) != nullptr || dynamic_cast<SnowLayer*>(node) != nullptr) return;
  if (isHiddenPage(node)) return;
  out += std::to_string(depth) + typeid(*node).name() + (node->isVisible() ? "+" : "-") +
         std::to_string(node->getLocalZOrder());
  if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
    if (sprite->getTexture() != nullptr) out += sprite->getTexture()->getPath();
  }
  if (auto* label = dynamic_cast<eng::Label*>(node)) out += "'" + label->getString() + "'";
  out += ';';
  for (eng::Node* child : node->getChildren()) describe(child, depth + 1, out);
}

std::string screenSignature() {
  std::string out;
  if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) describe(scene, 0, out);
  return out;
}

// A short account of where the game is, for a failure message.
std::string whereNow() {
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return "no scene";
  std::string out;
  for (eng::Node* layer : scene->getChildren()) {
    out += typeid(*layer).name();
    if (auto* menu = dynamic_cast<MenuScene*>(layer)) {
      out += " page " + std::to_string(menu->getCurrentLayer());
      for (int page = 0; page < MenuScene::PAGE_COUNT; ++page) {
        for (eng::Node* child : menu->getPage(static_cast<LAYER>(page))->getChildren()) {
          if (dynamic_cast<ModalLayer*>(child) != nullptr) {
            out += ", dialog " + std::string(typeid(*child).name()) + " on page " +
                   std::to_string(page);
          }
        }
      }
    }
    out += "; ";
  }
  return out;
}

class RandomPlayer {
 public:
  RandomPlayer(unsigned seed) : rng(seed) {}

  // One frame's worth of a restless player's input.
  void play(int frame) {
    if (frame % 2000 == 0) maxFingers = chance(0.5) ? 2 : 3;
    if (static_cast<int>(fingers.size()) < maxFingers && chance(0.1)) press();
    for (auto& [id, at] : fingers) {
      if (!chance(0.1)) continue;
      at = chance(0.8) ? at + eng::Vec2(between(-15, 15), between(-15, 15)) : pickPoint();
      input()->dispatchTouches(Phase::Moved, {{id, at}});
    }
    if (!fingers.empty() && chance(0.1)) liftSome();
    if (!fingers.empty() && chance(0.004)) {
      // The system takes one touch away, or all of them when the game loses the focus.
      if (chance(0.5)) {
        input()->cancelAllTouches();
        fingers.clear();
      } else {
        const int id = fingers.begin()->first;
        input()->dispatchTouches(Phase::Cancelled, {{id, fingers[id]}});
        fingers.erase(id);
      }
    }
    if (chance(0.003)) pressBack();
  }

  void liftAll() {
    std::vector<Point> points;
    for (const auto& [id, at] : fingers) points.push_back({id, at});
    if (!points.empty()) input()->dispatchTouches(Phase::Ended, points);
    fingers.clear();
  }

  static void pressBack() {
    input()->dispatchKey(eng::KeyCode::Back, true);
    input()->dispatchKey(eng::KeyCode::Back, false);
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  float between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
  }

  eng::Vec2 pickPoint() {
    std::vector<eng::Vec2> controls;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
      collectControls(scene, controls);
    }
    if (!controls.empty() && chance(0.7)) {
      const size_t index = std::uniform_int_distribution<size_t>(0, controls.size() - 1)(rng);
      return controls[index] + eng::Vec2(between(-20, 20), between(-20, 20));
    }
    return eng::Vec2(between(0, 640), between(0, 1136));
  }

  // The platform hands out the lowest free id, so ids come back often.
  void press() {
    int id = 0;
    while (fingers.count(id) != 0) ++id;
    const eng::Vec2 at = pickPoint();
    fingers[id] = at;
    input()->dispatchTouches(Phase::Began, {{id, at}});
  }

  // Several fingers lifted in the same frame travel together.
  void liftSome() {
    std::vector<Point> points;
    for (const auto& [id, at] : fingers) {
      if (points.empty() || chance(0.5)) points.push_back({id, at});
    }
    for (const Point& point : points) fingers.erase(point.id);
    input()->dispatchTouches(Phase::Ended, points);
  }

  std::mt19937 rng;
  std::map<int, eng::Vec2> fingers;
  int maxFingers = 2;
};

class RandomPlayTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The splash's stage lists arrive; every other request fails, as without a network.
    transport->setResponder([](const eng::HttpRequest& request) {
      eng::HttpResponse response;
      if (request.url.find("data.json") != std::string::npos) {
        response.success = true;
        response.statusCode = 200;
        response.body = R"({"play":[0,1,2],"ranking":[0,1]})";
      }
      return response;
    });
  }

  // Within ten seconds, the back key or a tap on one of the controls the player sees (or in
  // the middle of the screen, for a screen that waits for a tap anywhere) changes what is shown.
  bool answersWithinTenSeconds() {
    const std::string before = screenSignature();
    std::vector<eng::Vec2> points;
    collectControls(eng::Director::getInstance()->getRunningScene(), points);
    points.emplace_back(320, 568);
    points.emplace_back(320, 900);
    int frames = 0;
    auto changedAfter = [&](int count) {
      stepFrames(count);
      frames += count;
      return screenSignature() != before;
    };
    RandomPlayer::pressBack();
    if (changedAfter(10)) return true;
    for (eng::Vec2 point : points) {
      if (frames + 11 > kProbeBudget) break;
      input()->dispatchTouches(Phase::Began, {{0, point}});
      const bool pressedLook = changedAfter(3);
      input()->dispatchTouches(Phase::Ended, {{0, point}});
      if (pressedLook || changedAfter(8)) return true;
    }
    return false;
  }
};

TEST_F(RandomPlayTest, NoRandomPlayLeavesTheGameDeafToTouchesAndTheBackKey) {
  for (unsigned seed : {11u, 22u, 33u}) {
    SCOPED_TRACE(seed);
    HeadlessGame::clearScene();
    input()->reset();
    GameData::getInstance()->initData();
    PlayData::destructInstance();
    eng::Random::getInstance()->seed(seed);
    runScene(SplashScene::createScene());
    RandomPlayer player(seed);
    for (int frame = 1; frame <= kFrames; ++frame) {
      player.play(frame);
      stepFrames(1);
      if (frame % kProbeEvery != 0) continue;
      player.liftAll();
      stepFrames(60);
      ASSERT_TRUE(answersWithinTenSeconds())
          << "frame " << frame << ": nothing answers in " << whereNow();
    }
  }
}

}  // namespace
