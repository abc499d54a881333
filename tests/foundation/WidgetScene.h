#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ScreenProbe.h"
#include "support/TempDir.h"
#include "support/TempSaveData.h"

// A running scene to put widgets in, and pictures made on the fly in a resource folder of the
// test's own.
class WidgetScene : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->setResourceRoot(root.string());
    // Stored settings (the sound switch) start empty too.
    save.emplace();
    eng::FrameLoop::getInstance()->reset();
    // Pictures are cached by name, and every test makes its own under the same names.
    eng::TextureCache::getInstance()->removeAllTextures();
    scene = eng::Scene::create();
    director()->runWithScene(scene);
  }

  void TearDown() override {
    eng::FrameLoop::getInstance()->reset();
    eng::TextureCache::getInstance()->removeAllTextures();
    save.reset();
    eng::FileUtils::getInstance()->setResourceRoot(previousRoot);
  }

  static eng::Director* director() { return eng::Director::getInstance(); }

  // A picture of one colour, or of `cells` vertical bands coloured by cellColour(i).
  void writePicture(const std::string& name, int width, int height, SDL_Color colour,
                    int cells = 1) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int i = 0; i < cells; ++i) {
      SDL_Color c = cells == 1 ? colour : cellColour(i);
      SDL_Rect band{i * width / cells, 0, width / cells, height};
      SDL_FillRect(surface, &band, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    }
    ASSERT_EQ(IMG_SavePNG(surface, (root / name).c_str()), 0);
    SDL_FreeSurface(surface);
  }

  static SDL_Color cellColour(int i) {
    return SDL_Color{static_cast<Uint8>(20 + 20 * i), static_cast<Uint8>(200 - 15 * i),
                     static_cast<Uint8>(i * 25), 255};
  }

  // One action step of dt seconds.
  void step(float dt) { director()->getActionManager()->update(dt); }

  // The picture a sprite shows.
  static std::string pictureOf(const eng::Sprite* sprite) { return probe::pictureName(sprite); }

  eng::Scene* scene = nullptr;
  const hvtest::TempDir folder{"hv_widgets"};
  const std::filesystem::path root{folder.path()};
  std::string previousRoot;
  std::optional<TempSaveData> save;
};
