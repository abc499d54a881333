/*
 * Builds a grey panel of text buttons, each of which runs one action on the save data or opens
 * another dialog or scene. init builds the panel through createDebugUI, which keeps the buttons in
 * a table and hands each row to textButton, and then routes the listener's touches to the layer's
 * handlers. The handlers themselves are inherited, as is the buttons list that textButton fills.
 */
#include "menus/DebugLayer.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/DialogFrame.h"
#include "menus/TestScene.h"
#include "ranking/InputTextLayer.h"
#include "ranking/RequestLayer.h"

namespace {

// The full equipment of each character: two shots and a skill.
void equipFully(GameData* data) {
  // Rows are indexed by the player's numeric value, so player 2 gets types 16, 19 and 22. A new
  // player needs a row here at the matching place.
  static const Util::BULLET_TYPE sets[Util::PLAYER_COUNT][3] = {
      {Util::BULLET_TYPE(0), Util::BULLET_TYPE(1), Util::BULLET_TYPE(7)},
      {Util::BULLET_TYPE(8), Util::BULLET_TYPE(10), Util::BULLET_TYPE(15)},
      {Util::BULLET_TYPE(16), Util::BULLET_TYPE(19), Util::BULLET_TYPE(22)},
      {Util::BULLET_TYPE(24), Util::BULLET_TYPE(25), Util::BULLET_TYPE(29)},
      {Util::BULLET_TYPE(32), Util::BULLET_TYPE(33), Util::BULLET_TYPE(37)},
      {Util::BULLET_TYPE(40), Util::BULLET_TYPE(41), Util::BULLET_TYPE(45)},
  };
  const Util::PLAYER player = data->getPlayer();
  // Keeps the index below inside the table; for any other value the stored equipment stays as it
  // is.
  if (!Util::isPlayer(player)) return;
  const Util::BULLET_TYPE* set = sets[player];
  data->setBullets({set[0], set[1], set[2]});
}

}  // namespace

DebugLayer* DebugLayer::create() {
  return eng::createAutoreleased<DebugLayer>();
}

bool DebugLayer::init() {
  if (!ModalLayer::init()) return false;
  createDebugUI();
  // Needs the listener to exist, since routeTouches writes its handlers through the pointer
  // directly.
  DialogFrame::routeTouches(listener, this);
  return true;
}

void DebugLayer::createDebugUI() {
  eng::Sprite* backdrop = eng::Sprite::create();
  if (backdrop != nullptr) {
    // The sprite is created without a picture, so this rectangle is what gives it a size.
    backdrop->setTextureRect(eng::Rect(0, 0, 640, 1136));
    backdrop->setPosition(ViewPoint::center(0, 0));
    backdrop->setColor(eng::Color3B(166, 166, 166));
    addChild(backdrop);
  }

  GameData* data = GameData::getInstance();
  struct Entry {
    const char* text;
    eng::Vec2 position;
    Action action;
  };
  // The table lives only during this call: textButton copies each action into its button. The
  // captured data pointer is used at press time, so the GameData instance has to outlive the
  // layer.
  const std::vector<Entry> entries = {
      {"全データ初期化", ViewPoint::topLeft(100, -100), [data] { data->initData(); }},
      {"ログ出力", ViewPoint::topLeft(100, -200), [data] { data->logData(); }},
      {"名前入力", ViewPoint::topLeft(100, -300),
       [this] {
         if (InputTextLayer* dialog = InputTextLayer::create()) addChild(dialog);
       }},
      {"経験値付与", ViewPoint::topLeft(100, -400), [data] { data->addExp(1000); }},
      {"ルーシ", ViewPoint::top(0, -100), [data] { data->setUnlockedCharacter(Util::PLAYER_LUC); }},
      {"ミカ", ViewPoint::top(0, -200), [data] { data->setUnlockedCharacter(Util::PLAYER_MIK); }},
      {"オックス", ViewPoint::top(0, -300),
       [data] { data->setUnlockedCharacter(Util::PLAYER_OX); }},
      {"ガヴィリ", ViewPoint::top(0, -400),
       [data] { data->setUnlockedCharacter(Util::PLAYER_GAV); }},
      {"ヘル", ViewPoint::top(0, -500),
       [data] { data->setStageDifficultUnlock(data->getStage(), Util::DIFFICULT_UNLOCK_HELL); }},
      {"ゴッド", ViewPoint::top(0, -600),
       [data] { data->setStageDifficultUnlock(data->getStage(), Util::DIFFICULT_UNLOCK_GOD); }},
      {"メイン全装備", ViewPoint::top(0, -700), [data] { equipFully(data); }},
      {"form", ViewPoint::top(0, -800),
       [this] {
         if (RequestLayer* form = RequestLayer::create()) addChild(form);
       }},
      {"testScene", ViewPoint::topRight(-100, -100),
       [] {
         if (eng::Scene* scene = TestScene::createScene()) {
           eng::Director::getInstance()->replaceScene(scene);
         }
       }},
      {"back", ViewPoint::topRight(-100, -200), [this] { back(); }},
  };
  for (const Entry& entry : entries) textButton(entry.text, entry.position, entry.action);
}

// The action runs at touch-down, not at release. The label is added after the sprite at the same
// position, so it is drawn over it; if the sprite cannot be made, the text still appears but
// nothing reacts to a press.
void DebugLayer::textButton(const std::string& text, eng::Vec2 position, Action action) {
  TapSprite* button = TapSprite::create("blank.png");
  if (button != nullptr) {
    button->setPosition(position);
    button->setBeganCallback([action](eng::Ref*) { action(); });
    addChild(button);
    buttons.pushBack(button);
  }
  eng::Label* label = eng::Label::createWithSystemFont(text, "", 30);
  if (label != nullptr) {
    label->setPosition(position);
    addChild(label);
  }
}

void DebugLayer::back() {
  // The press that leads here comes from a child of this layer, and leaving the parent may drop
  // the last reference; this one keeps the layer alive until the function returns.
  eng::RefPtr<DebugLayer> keep(this);
  removeFromParent();
}
