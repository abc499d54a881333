#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankingUiFixture.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "foundation/GameData.h"
#include "foundation/widgets/TapSprite.h"
#include "menus/MenuScene.h"
#include "ranking/LogLayer.h"
#include "ranking/RankingLayer.h"
#include "ranking/TableScroll.h"
#include "support/ScreenProbe.h"

// The ranking page at the largest values a reply can carry (ranks past a thousand, seven-digit
// scores, names of the most characters the name form takes), read off the screen as drawn.
namespace {

enum Button { DIFFICULTY = 0, BACK, RECORD };

using probe::lines;

std::string repeat(const std::string& character, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += character;
  return text;
}

class RankingLayoutTest : public RankingUiFixture {
 protected:
  void SetUp() override {
    RankingUiFixture::SetUp();
    eng::SettingsStore::getInstance()->setString("uuid", "dev-9");
    GameData::getInstance()->setUserName("me");
    buildMenu();
    arrive();
  }

  // Every label and character icon of the list's shown cells, by cell.
  struct Plate {
    eng::Rect plate;
    eng::Rect name;
    std::string text;
    std::vector<eng::Rect> icons;
  };
  std::vector<Plate> shownPlates() const {
    std::vector<Plate> plates;
    std::vector<eng::Node*> stack{page->getRankingList()};
    while (!stack.empty()) {
      eng::Node* node = stack.back();
      stack.pop_back();
      if (node == nullptr) continue;
      for (eng::Node* child : node->getChildren()) stack.push_back(child);
      if (probe::pictureName(node).rfind("ranking_node_", 0) != 0) continue;
      Plate plate;
      plate.plate = probe::opaqueBox(node);
      for (eng::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
          plate.name = probe::opaqueBox(label);
          plate.text = label->getString();
        } else if (probe::pictureName(child).find("_icon") != std::string::npos) {
          plate.icons.push_back(probe::opaqueBox(child));
        }
      }
      plates.push_back(plate);
    }
    return plates;
  }
};

TEST_F(RankingLayoutTest, RanksScoresAndNamesStayOnTheScreenAndOffTheCaptions) {
  const std::string wide = repeat("\xE3\x83\xAF", 20);  // 20 x "ワ"
  const std::string latin = repeat("W", 20);
  const std::string mixed = repeat("W\xE3\x81\x82", 10);  // "Wあ" ten times
  // Three rows stay clear of the list's lower edge, where rows scroll away under the shadow.
  answerOldest("0,0,123456,9999999@" + wide + ",1,9999999,0,1@" + latin + ",1000,8888888,2,3@" +
               mixed + ",99999,7777777,3,2");
  stepFrames(2);
  const eng::Rect screen(eng::Vec2(0, 0), eng::Director::getInstance()->getVisibleSize());
  EXPECT_EQ(lines(probe::coveredDigits(page)), "");
  EXPECT_EQ(lines(probe::digitsOutside(page, screen)), "");

  const std::vector<Plate> plates = shownPlates();
  EXPECT_GE(plates.size(), 3u);
  for (const Plate& p : plates) {
    SCOPED_TRACE(p.text);
    EXPECT_LE(p.name.getMaxX(), p.plate.getMaxX());
    for (const eng::Rect& icon : p.icons) {
      EXPECT_LT(p.name.getMaxX(), icon.getMinX()) << "the name runs under a character icon";
    }
  }

  tapNode(page->getButtons().at(RECORD));
  stepSeconds(0.5f);
  LogLayer* record = nullptr;
  for (eng::Node* child : page->getChildren()) {
    if (auto* found = dynamic_cast<LogLayer*>(child)) record = found;
  }
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(lines(probe::coveredDigits(record)), "") << "record window";
  EXPECT_EQ(lines(probe::digitsOutside(record, screen)), "") << "record window";
}

}  // namespace
