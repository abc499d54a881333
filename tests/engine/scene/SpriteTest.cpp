/*
 * Checks how sprites find, load, share and replace their pictures, using real PNG files in a
 * temporary folder. The fixture adds that folder to the engine's search paths, so the tests name
 * pictures by bare file name, as the engine's callers do. Search paths and texture cache are
 * shared by the whole process, so the fixture empties the cache before and after a test and puts
 * the paths back. Failures are checked through both the returned object and the captured log.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::TextureCache;

// Pictures written to a scratch folder and found through a resolver that looks there.
class SpriteTest : public hvtest::EngineTest {
 protected:
  // The search paths are saved before the scratch folder is added; saved later, the list would
  // carry that folder into the following tests. The cache is emptied so that tests can count its
  // entries exactly.
  void SetUp() override {
    EngineTest::SetUp();
    TextureCache::getInstance()->removeAllTextures();
    savedPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->addSearchPath(dir.path());
    writePicture("a.png", 30, 20);
    writePicture("b.png", 8, 4);
  }
  void TearDown() override {
    eng::FileUtils::getInstance()->setSearchPaths(savedPaths);
    TextureCache::getInstance()->removeAllTextures();
    EngineTest::TearDown();
  }
  void writePicture(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // One known opaque colour, which a test reads back to show that the file was really decoded.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    IMG_SavePNG(s, dir.file(name).c_str());
    SDL_FreeSurface(s);
  }
  hvtest::TempDir dir;
  std::vector<std::string> savedPaths;
};

TEST_F(SpriteTest, PictureFileGivesItsRealPixelSizeHeadless) {
  Sprite* s = Sprite::create("a.png");
  ASSERT_NE(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size(30, 20));
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 20));
  EXPECT_EQ(s->getTexture()->getPixel(0, 0), eng::Color4B(10, 20, 30, 255));
}

TEST_F(SpriteTest, MissingOrDamagedPictureGivesAnEmptySpriteAndALogLine) {
  // This file is found but cannot be decoded, unlike missing.png, which is not found at all.
  dir.write("broken.png", "not a picture");
  for (const char* name : {"missing.png", "broken.png", ""}) {
    SCOPED_TRACE(name);
    // A new capture per name keeps the log line of one case from satisfying the next.
    eng::LogCapture capture;
    Sprite* s = Sprite::create(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    // A log line is required only for a name that has at least one character.
    if (*name) {
      EXPECT_FALSE(capture.lines().empty());
    }
  }
}

// A picture name from a story script or a layout is outside input: one that leaves the resource
// folders opens nothing, even when a real picture lies there, and is reported with the same line
// as a script or layout of that name.
TEST_F(SpriteTest, PictureNamesThatLeaveTheResourcesAreRefusedLikeAnyFile) {
  hvtest::TempDir outside;
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, outside.file("secret.png").c_str());
    SDL_FreeSurface(s);
  }
  // The names take different ways out: absolute paths, a climb from the search folder, a path that
  // starts with an allowed folder and then climbs out of it, and a climb through a subfolder.
  // Comparing only the start of the path would let the fourth one through.
  const std::string refused[] = {
      outside.file("secret.png"),
      "/etc/passwd",
      "../" + std::filesystem::path(outside.path()).filename().string() + "/secret.png",
      dir.path() + "/../" + std::filesystem::path(outside.path()).filename().string() +
          "/secret.png",
      "sub/../../secret.png",
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    eng::LogCapture capture;
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr);
    EXPECT_EQ(Sprite::create(name)->getTexture(), nullptr);
    EXPECT_TRUE(capture.contains("refused resource name: " + name));
    // Clearing here makes the next check depend on the line from getStringFromFile and not on the
    // one the picture lookup has just logged.
    capture.clear();
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(name), "");
    EXPECT_TRUE(capture.contains("refused resource name: " + name));
  }
  // A refused name must not leave an entry in the cache either.
  EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
  // A full path handed back from the lookup itself stays usable.
  EXPECT_NE(TextureCache::getInstance()->addImage(dir.file("a.png")), nullptr);
}

TEST_F(SpriteTest, TextureCacheSharesOneTexturePerName) {
  Sprite* first = Sprite::create("a.png");
  Sprite* second = Sprite::create("a.png");
  EXPECT_EQ(first->getTexture(), second->getTexture());
  EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
}

TEST_F(SpriteTest, SubRectangleSetsContentSizeAndReplacingKeepsTheNode) {
  eng::Texture* strip = TextureCache::getInstance()->addImage("a.png");
  // Takes the middle third of the 30 x 20 picture, x 10..20 at full height.
  Sprite* s = Sprite::createWithTexture(strip, Rect(10, 0, 10, 20));
  EXPECT_EQ(s->getContentSize(), Size(10, 20));
  s->setPosition(5, 6);
  s->setScale(4);
  s->setVisible(false);
  s->addChild(eng::Node::create());
  // The new picture brings its own full rectangle, so the old offset of 10 must not survive: b.png
  // is only 8 wide. Position, scale, visibility and children belong to the node and stay.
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
  // The frame carries the texture and its rectangle but nothing of the node, so the copy starts at
  // scale 1 although the source has 3.
  Sprite* copy = Sprite::createWithSpriteFrame(s->getSpriteFrame());
  EXPECT_EQ(copy->getTexture(), strip);
  EXPECT_EQ(copy->getTextureRect(), Rect(10, 0, 10, 20));
  EXPECT_EQ(copy->getContentSize(), Size(10, 20));
  EXPECT_EQ(copy->getScale(), 1);
}

}  // namespace
