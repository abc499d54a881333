/*
 * Builds the menu and the three selection pickers with the resource root pointing at an empty
 * directory, and checks that they still open, take touches and close. The fixture swaps the root
 * and empties the texture cache before the test, then restores the root and empties the cache
 * again afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "foundation/GameData.h"
#include "menus/MenuFixture.h"
#include "menus/MenuScene.h"
#include "menus/SelectDifficultLayer.h"
#include "menus/SelectLayer.h"
#include "menus/SelectMainCharacterLayer.h"
#include "menus/SelectSupportCharacterLayer.h"
#include "menus/TitleLayer.h"

namespace {

// With none of the pictures found, every screen must still build, log what is missing and work.
class MissingPicturesTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    std::filesystem::create_directories(root / "empty");
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Saved before it is overwritten, because FileUtils is shared and TearDown has to hand the old
    // root back to later tests.
    previousRoot = files->getResourceRoot();
    files->setResourceRoot((root / "empty").string());
    files->setSearchPaths({});
    // Textures cached by an earlier test could otherwise still be served, and the pictures would
    // not be missing.
    eng::TextureCache::getInstance()->removeAllTextures();
  }
  void TearDown() override {
    MenuFixture::TearDown();
    eng::FileUtils::getInstance()->setResourceRoot(previousRoot);
    eng::TextureCache::getInstance()->removeAllTextures();
  }

  std::string previousRoot;
};

TEST_F(MissingPicturesTest, TheMenusBuildAndSwitchPagesWithoutAnyPicture) {
  GameData::getInstance()->setStarting(true);
  // Must exist before openMenu, since the missing cards are logged while the title page is being
  // built.
  eng::LogCapture log;
  MenuScene* scene = openMenu();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(find<TitleLayer>(scene)->getCards().empty());
  EXPECT_TRUE(log.contains("title card title_btn_free.png missing"));

  tapAt(eng::Vec2(320, 100));
  // Without pictures the title has no cards to tap, so the switch is asked for directly.
  scene->setLayerAnimation(LAYER_SELECT);
  stepSeconds(0.4f);
  auto* page = dynamic_cast<SelectLayer*>(scene->getPage(LAYER_SELECT));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getStartButton(), nullptr);
  EXPECT_EQ(page->getHighScore(), nullptr);
  // The buttons are there, only without pictures; touching around and the back key are safe.
  for (float y : {100.0f, 400.0f, 800.0f, 1100.0f}) tapAt(eng::Vec2(320, y));
  backKey();
  stepSeconds(1);
  EXPECT_EQ(scene->getCurrentLayer(), LAYER_SELECT);

  int refreshed = 0;
  // Factories rather than ready pickers, so each one is built only after the one before it has
  // closed.
  const std::function<ModalLayer*()> pickers[] = {
      [&refreshed] { return SelectDifficultLayer::create([&refreshed] { ++refreshed; }); },
      [&refreshed] { return SelectMainCharacterLayer::create([&refreshed] { ++refreshed; }); },
      [&refreshed] { return SelectSupportCharacterLayer::create([&refreshed] { ++refreshed; }); },
  };
  for (const auto& makePicker : pickers) {
    ModalLayer* picker = makePicker();
    ASSERT_NE(picker, nullptr);
    page->addChild(picker, 3);
    for (float y : {300.0f, 568.0f, 900.0f}) tapAt(eng::Vec2(320, y));
    picker->back();
    // The closed picker is looked for one frame after back(), and must be gone before the next is
    // added.
    stepFrames(1);
    EXPECT_EQ(find<ModalLayer>(page), nullptr);
  }
  // Neither the taps nor back() made a choice, so no picker ran its callback.
  EXPECT_EQ(refreshed, 0);
}

}  // namespace
