#pragma once

#include <vector>

#include "foundation/GameData.h"
#include "foundation/widgets/FlipButton.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SelectLayer.h"
#include "menus/TitleLayer.h"

// A menus test on the selection page, reached as a player does: from the title's free-play card.
class SelectFixture : public MenuFixture {
 protected:
  SelectLayer* openSelect(std::vector<Util::STAGE> stages) {
    GameData::getInstance()->setSelectStage(stages);
    openMenu();
    tap(find<TitleLayer>(menu())->getCards().at(0));
    stepSeconds(0.4f);
    clearSounds();
    return dynamic_cast<SelectLayer*>(menu()->getPage(LAYER_SELECT));
  }
  // The page's tap buttons: 0 back, 1 difficulty, 2 main window, 3 support window, 4 left
  // arrow, 5 right arrow.
  static TapSprite* button(SelectLayer* page, size_t index) { return page->getButtons().at(index); }
  // The picture of the strip's centre page.
  static std::string stripPicture(SelectLayer* page);
  static GameData* data() { return GameData::getInstance(); }
};
