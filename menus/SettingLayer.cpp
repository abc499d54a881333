/*
 * Builds the settings page and passes touches on to its buttons. createUI places banners and
 * buttons, giving each button an action that writes a setting, changes page or opens the request
 * form. addButton enters each button both as a child and in the button list; the touch handlers
 * walk that list, and the button's ended callback carries out the action.
 */
#include "menus/SettingLayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "foundation/AppPlatform.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"
#include "foundation/ViewPoint.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuScene.h"
#include "ranking/RequestLayer.h"

SettingLayer* SettingLayer::create(MenuScene* scene) {
  return eng::createAutoreleased<SettingLayer>(scene);
}

bool SettingLayer::init(MenuScene* owner) {
  if (!MenuLayer::init()) return false;
  createUI();
  // Assigned after createUI, which works because the back action captures this and reads scene
  // when it runs, not when the button is built.
  scene = owner;
  _setCascadeOpacityEnabled(this, true);
  AppPlatform::SendAppView("setting");
  return true;
}

void SettingLayer::addPicture(const std::string& file, float y) {
  eng::Sprite* picture = eng::Sprite::create(file);
  // A missing picture is skipped without a log line, and the rest of the page is still built.
  if (picture == nullptr) return;
  picture->setPosition(ViewPoint::center(0, y));
  addChild(picture, 0);
}

// Added to the page and the button list; placing it is the caller's.
TapSprite* SettingLayer::addButton(const std::string& normal, const std::string& pressed,
                                   std::function<void()> action) {
  TapSprite* button = TapSprite::create(normal, pressed);
  if (button == nullptr) {
    eng::logf("menu", "setting button %s missing", normal.c_str());
    return nullptr;
  }
  // Wrapping happens here, so no caller can put a button on the page with its bare action.
  button->setEndedCallback(whileTakingInput(std::move(action)));
  addChild(button, 0);
  // Being a child is not enough: the touch handlers reach just the buttons in this list.
  buttons.pushBack(button);
  return button;
}

void SettingLayer::createUI() {
  // One button of a pair; y is its offset from the screen centre. The arrays end with createUI,
  // but addButton takes the action by value, so each button keeps its own copy.
  struct Switch {
    float y;
    const char* normal;
    const char* pressed;
    std::function<void()> action;
  };
  GameData* data = GameData::getInstance();
  // Banners and the pairs of buttons under them, top to bottom.
  addPicture("setting_bg.png", 0);
  addPicture("setting_banner_sound.png", 420);
  const Switch sound[] = {
      {330, "setting_btn_soundon.png", "setting_btn_soundon_on.png",
       [] {
         BgmPlayer::getInstance().setSoundOn(true);
         BgmPlayer::getInstance().playBgm("m706_title.mp3", true);
       }},
      {250, "setting_btn_soundoff.png", "setting_btn_soundoff_on.png",
       [] { BgmPlayer::getInstance().setSoundOn(false); }},
  };
  const Switch story[] = {
      {50, "setting_btn_storyon.png", "setting_btn_storyon_on.png",
       [data] { data->setAdvShowType(Util::ADV_SHOW_ALWAYS); }},
      {-30, "setting_btn_storyonce.png", "setting_btn_storyonce_on.png",
       [data] { data->setAdvShowType(Util::ADV_SHOW_ONCE); }},
  };
  const Switch frame[] = {
      {-230, "setting_btn_frameon.png", "setting_btn_frameon_on.png",
       [data] { data->setCollosionVisible(true); }},
      {-310, "setting_btn_frameoff.png", "setting_btn_frameoff_on.png",
       [data] { data->setCollosionVisible(false); }},
  };
  // The parameter is a reference to an array of exactly two, so a third entry would not compile.
  // Within each pair the buttons sit 80 apart, the upper one 90 below its banner: 420, 330, 250
  // for sound.
  auto addSwitches = [this](const Switch(&pair)[2]) {
    for (const Switch& entry : pair) {
      if (TapSprite* button = addButton(entry.normal, entry.pressed, entry.action)) {
        button->setPosition(ViewPoint::center(0, entry.y));
      }
    }
  };
  addSwitches(sound);
  addPicture("setting_banner_story.png", 140);
  addSwitches(story);
  addPicture("setting_banner_frame.png", -140);
  addSwitches(frame);

  TapSprite* backButton = addButton("common_btn_back.png", "common_btn_back_on.png", [this] {
    BgmPlayer::getInstance().playSe("cancel.mp3", false);
    scene->setLayerAnimation(LAYER_TITLE);
  });
  // Both corner buttons are inset by the back button's half size.
  const eng::Size corner = backButton != nullptr ? backButton->getContentSize() : eng::Size(0, 0);
  if (backButton != nullptr) {
    backButton->setPosition(ViewPoint::bottomLeft(corner.width / 2 + 25, corner.height / 2 + 25));
  }
  TapSprite* request = addButton("setting_btn_request.png", "setting_btn_request_on.png", [this] {
    RequestLayer* form = RequestLayer::create();
    if (form == nullptr) {
      eng::logf("menu", "request form could not be built");
      return;
    }
    // The form becomes a child of this page, so it goes when the page does.
    addChild(form);
  });
  if (request != nullptr) {
    request->setPosition(ViewPoint::bottomRight(-corner.width / 2 - 25, corner.height / 2 + 25));
  }
}

bool SettingLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  // Every button is offered the touch and decides for itself whether it was hit; the return value
  // does not depend on that.
  for (TapSprite* button : buttons) button->touchBegan(touch, event);
  return true;
}

void SettingLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchMoved(touch, event);
}

void SettingLayer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchEnded(touch, event);
}

// A touch taken away ends its press without storing anything.
void SettingLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  for (TapSprite* button : buttons) button->touchCancelled(touch, event);
}

void SettingLayer::back() {
  eng::logf("menu", "back key");
}
