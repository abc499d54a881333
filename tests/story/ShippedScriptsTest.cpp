// Every shipped story script read through to its end by a player tapping, as the story scene
// shows it: whenever a window waits for the tap, every text it shows must lie inside its
// window, and a card's text, shown as written, must carry no script mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "story/ADVMessage.h"
#include "story/AdvLayer.h"
#include "story/FadeCard.h"
#include "story/Message.h"
#include "story/NVLMessage.h"
#include "story/StoryFixture.h"
#include "story/StoryHost.h"
#include "support/WorldBox.h"

namespace {

using hvtest::worldBox;

bool inside(const eng::Rect& box, const eng::Rect& room) {
  return box.getMinX() >= room.getMinX() && box.getMaxX() <= room.getMaxX() &&
         box.getMinY() >= room.getMinY() && box.getMaxY() <= room.getMaxY();
}

std::string describe(const eng::Rect& box) {
  return "x " + std::to_string(box.getMinX()) + " to " + std::to_string(box.getMaxX()) + ", y " +
         std::to_string(box.getMinY()) + " to " + std::to_string(box.getMaxY());
}

// The framed window's message frame, where its text lines stand.
eng::Rect messageFrame(Message* window) {
  for (eng::Node* child : window->getChildren()) {
    auto* sprite = dynamic_cast<eng::Sprite*>(child);
    if (sprite && sprite->getTexture() &&
        sprite->getTexture()->getPath().find("adv_message_window.png") != std::string::npos)
      return worldBox(sprite);
  }
  ADD_FAILURE() << "no message frame";
  return eng::Rect();
}

class ShippedScripts : public StoryFixture {
 protected:
  // Checks what the waiting window shows; `where` names the page in failure messages.
  void checkWindow(const std::string& where) {
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    const eng::Rect whole(0, 0, screen.width, screen.height);
    Message* shown = window();
    if (auto* card = dynamic_cast<FadeCard*>(shown)) {
      const std::string text = card->getLabel()->getString();
      EXPECT_EQ(text.find('@'), std::string::npos) << where << ": the card shows " << text;
      const eng::Rect box = worldBox(card->getLabel());
      EXPECT_TRUE(inside(box, whole))
          << where << ": \"" << text << "\" runs out to " << describe(box);
      return;
    }
    const eng::RefVector<eng::Label>* labels = nullptr;
    eng::Rect room = whole;
    if (auto* framed = dynamic_cast<ADVMessage*>(shown)) {
      labels = &framed->getLabels();
      room = messageFrame(framed);
    }
    if (auto* page = dynamic_cast<NVLMessage*>(shown)) labels = &page->getLabels();
    if (!labels) return;
    for (eng::Label* label : *labels) {
      const eng::Rect box = worldBox(label);
      EXPECT_TRUE(inside(box, room)) << where << ": \"" << label->getString() << "\" at "
                                     << describe(box) << " runs out of " << describe(room);
    }
  }
};

TEST_F(ShippedScripts, EveryTextStaysInsideItsWindow) {
  std::vector<std::string> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(HV_SOURCE_DIR) / "resources" / "story")) {
    if (entry.path().extension() == ".txt") scripts.push_back(entry.path().filename().string());
  }
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());

  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    open(script);
    int pages = 0;
    // Taps well above the framed window's skip button, which would end the story.
    const eng::Vec2 spot(320, 900);
    for (int taps = 0; taps < 400 && !ended(); ++taps) {
      stepFrames(2);
      if (window() && window()->getState() == Message::ANIMATION) {
        tap(spot);  // shows the whole text at once
        stepFrames(2);
      }
      if (window() && window()->getState() == Message::WAIT) {
        checkWindow(script + " line " + std::to_string(layer->getLineNumber()));
        ++pages;
      }
      tap(spot);
    }
    EXPECT_TRUE(ended()) << "still reading after 400 taps";
    EXPECT_GT(pages, 0);
    HeadlessGame::clearScene();
    HeadlessGame::runScene(eng::Scene::create());
    layer = nullptr;
    host = nullptr;
  }
}

}  // namespace
