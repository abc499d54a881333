#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::TextureCache;

// Pictures written to a scratch folder and found through a resolver that looks there.
class SpriteTest : public hvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::getInstance()->removeAllTextures();
    TextureCache::getInstance()->setPathResolver([this](const std::string& name) {
      std::string path = dir.file(name);
      return !name.empty() && std::filesystem::exists(path) ? path : std::string();
    });
    writePicture("a.png", 30, 20);
    writePicture("b.png", 8, 4);
  }
  void TearDown() override {
    TextureCache::getInstance()->setPathResolver(nullptr);
    TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
  }
  void writePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    IMG_SavePNG(s, dir.file(name).c_str());
    SDL_FreeSurface(s);
  }
  hvtest::TempDir dir;
};

TEST_F(SpriteTest, PictureFileGivesItsRealPixelSizeHeadless) {
  Sprite* s = Sprite::create("a.png");
  ASSERT_NE(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size(30, 20));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 20));
  EXPECT_EQ(s->getTexture()->getPixel(0, 0), eng::Color4B(10, 20, 30, 255));
}

TEST_F(SpriteTest, MissingOrDamagedPictureGivesAnEmptySpriteAndALogLine) {
  dir.write("broken.png", "not a picture");
  for (const char* name : {"missing.png", "broken.png", ""}) {
    SCOPED_TRACE(name);
    eng::LogCapture capture;
    Sprite* s = Sprite::create(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    if (*name) {
      EXPECT_FALSE(capture.lines().empty());
    }
  }
}

TEST_F(SpriteTest, TextureCacheSharesOneTexturePerName) {
  Sprite* first = Sprite::create("a.png");
  Sprite* second = Sprite::create("a.png");
  EXPECT_EQ(first->getTexture(), second->getTexture());
  EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
}

TEST_F(SpriteTest, SubRectangleSetsContentSizeAndReplacingKeepsTheNode) {
  eng::Texture* strip = TextureCache::getInstance()->addImage("a.png");
  Sprite* s = Sprite::createWithTexture(strip, Rect(10, 0, 10, 20));
  EXPECT_EQ(s->getContentSize(), Size(10, 20));
  s->setPosition(5, 6);
  s->setScale(4);
  s->setVisible(false);
  s->addChild(eng::Node::create());
  s->setTexture("b.png");
  EXPECT_EQ(s->getContentSize(), Size(8, 4));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 8, 4));
  EXPECT_EQ(s->getPosition(), eng::Vec2(5, 6));
  EXPECT_EQ(s->getScale(), 4);
  EXPECT_FALSE(s->isVisible());
  EXPECT_EQ(s->getChildrenCount(), 1u);
  s->setTextureRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(s->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, CurrentFrameBuildsACopy) {
  eng::Texture* strip = TextureCache::getInstance()->addImage("a.png");
  Sprite* s = Sprite::createWithTexture(strip, Rect(10, 0, 10, 20));
  s->setScale(3);
  Sprite* copy = Sprite::createWithSpriteFrame(s->getSpriteFrame());
  EXPECT_EQ(copy->getTexture(), strip);
  EXPECT_EQ(copy->getTextureRect(), Rect(10, 0, 10, 20));
  EXPECT_EQ(copy->getContentSize(), Size(10, 20));
  EXPECT_EQ(copy->getScale(), 1);
}

}  // namespace
