/*
 * Builds small scenes, renders them into a 100 x 100 frame and checks single pixels or whole areas
 * against colours worked out by hand. A test fills the scene with nodes, calls draw() and then
 * reads the result, mostly through at(), which sees the frame drawn last; a change to a node
 * therefore shows only after another draw(). Tests that draw a fresh scene per case empty the old
 * one first, so that nodes of one case do not show in the next. The background is opaque black, so
 * a black probe means that nothing bright was drawn there.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Sprite;
using eng::Vec2;

// Renders a 100 x 100 headless frame (one design point per pixel) and reads pixels back by
// design coordinates (y up).
class Render : public hvtest::EngineTest {
 protected:
  // The base set-up runs first because the calls after it use the engine. Frame and design size
  // are both 100 x 100, so the scale is 1 and a design coordinate maps straight to a pixel.
  void SetUp() override {
    EngineTest::SetUp();
    useFrame(eng::Size(100, 100));
    director()->setDesignResolution(100, 100, eng::ResolutionPolicy::FixedHeight);
    scene = runScene();
  }
  static eng::Director* director() { return eng::Director::getInstance(); }
  // A failed ASSERT in a helper leaves only the helper, so the test still goes on to its pixel
  // checks. Each call writes the same file name, so only the last frame is on disk.
  void draw() { ASSERT_TRUE(saveFrame(dir.file("frame.png"))); }
  // Pixel rows count from the top, so y is turned over: y = 85 reads row 15. A whole y reads the
  // row just below that height, and y = 0 would give row 100, one past the last. Passing x + 0.5
  // and y + 0.5 hits the middle of a pixel.
  Color4B at(float x, float y) {
    return frameBackend()->readPixel(static_cast<int>(x), static_cast<int>(100 - y));
  }
  static eng::Texture* solid(int w, int h, Color4B c = Color4B::WHITE) {
    return eng::Texture::createSolid(w, h, c);
  }
  // A 2 x 2 picture: top-left red, top-right green, bottom-left blue, bottom-right white.
  static eng::Texture* quadrants() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* p = static_cast<uint32_t*>(s->pixels);
    // The pitch is in bytes and may be wider than the picture, so the second row is found through
    // it; dividing by 4 turns it into 32-bit pixels.
    int pitch = s->pitch / 4;
    p[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
    p[1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
    p[pitch] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
    p[pitch + 1] = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    return eng::Texture::createFromSurface(s);
  }

  hvtest::TempDir dir;
  eng::Scene* scene = nullptr;
};

// The frame of the acceptance check: a tinted sprite, a label, a clipped child and a bar at
// 50 %, saved as a PNG and read back from the file.
TEST_F(Render, SceneToPngWithTintLabelClipAndBar) {
  // A white texture shows the tint as plain red. The sprite is placed by its centre and covers x
  // 10..20, y 80..90.
  Sprite* tinted = Sprite::createWithTexture(solid(10, 10));
  tinted->setColor(Color3B(255, 0, 0));
  tinted->setPosition(15, 85);
  scene->addChild(tinted);

  eng::Label* label = eng::Label::createWithSystemFont("■■", "", 20);
  label->setTextColor(Color4B(0, 255, 255, 255));
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(50, 70);
  scene->addChild(label);

  // The rectangle is in the node's own coordinates: with the node at (10, 40) it leaves x 10..30,
  // y 40..50. The child would fill x 10..50, y 40..80 without it, so the probes at (20, 60) and
  // (35, 45) turn green if clipping fails.
  auto* clip = eng::ClippingRectangleNode::create(eng::Rect(0, 0, 20, 10));
  clip->setPosition(10, 40);
  Sprite* clipped = Sprite::createWithTexture(solid(40, 40, Color4B(0, 255, 0, 255)));
  clipped->setAnchorPoint(Vec2(0, 0));
  clip->addChild(clipped);
  scene->addChild(clip);

  auto* bar =
      eng::ProgressBar::create(Sprite::createWithTexture(solid(40, 10, Color4B(0, 0, 255, 255))));
  // Midpoint x = 0 with change rate (1, 0) makes the bar grow rightwards from its left end at full
  // height. Half of 40 points is 20, so it fills x 50..70 and leaves 70..90 dark.
  bar->setMidpoint(Vec2(0, 1));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(50);
  bar->setAnchorPoint(Vec2(0, 0));
  bar->setPosition(50, 10);
  scene->addChild(bar);
  draw();

  SDL_Surface* loaded = IMG_Load(dir.file("frame.png").c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded surface's format depends on the file, so it is converted to four bytes per pixel in
  // R, G, B, A order, which the offsets in pixel() rely on. The result is a new surface, so the
  // loaded one can be freed at once.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(png->w, 100);
  auto pixel = [&](float x, float y) {
    // Row and column are cut to whole numbers before they are multiplied; a fractional row times
    // the pitch would land partway along a row.
    const uint8_t* p = static_cast<const uint8_t*>(png->pixels) +
                       static_cast<int>(100 - y) * png->pitch + static_cast<int>(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  };
  struct Probe {
    const char* what;
    float x, y;
    Color4B expected;
  } probes[] = {
      {"tinted sprite", 15, 85, Color4B(255, 0, 0, 255)},
      {"beside the sprite", 25, 85, Color4B(0, 0, 0, 255)},
      {"clip keeps", 20, 45, Color4B(0, 255, 0, 255)},
      {"clip cuts above", 20, 60, Color4B(0, 0, 0, 255)},
      {"clip cuts right", 35, 45, Color4B(0, 0, 0, 255)},
      {"bar filled half", 60, 15, Color4B(0, 0, 255, 255)},
      {"bar empty half", 80, 15, Color4B(0, 0, 0, 255)},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.what;
  }
  // The label's glyphs lie inside its content box and take its colour.
  int lit = 0;
  const eng::Size box = label->getContentSize();
  ASSERT_GT(box.width, 10);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // Here y counts rows from the top, so row y has its middle at design height 100 - y - 0.5
      // and its lower edge at 100 - y - 1. Row 29 is the lowest that can belong to the label,
      // whose box starts at 70.
      Color4B c = pixel(x + 0.5f, 100 - y - 0.5f);
      bool inBox =
          x >= 50 && x < 50 + box.width && 100 - y - 1 >= 70 && 100 - y - 1 < 70 + box.height;
      // Of the coloured nodes only the cyan label has both green and blue high; the green child
      // and the blue bar each lack one of them. The limits leave out dim pixels at soft glyph
      // edges.
      if (c.g > 200 && c.b > 200 && c.r < 50) {
        ++lit;
        EXPECT_TRUE(inBox) << x << "," << y;
      }
    }
  }
  // Without this count a label that drew nothing would pass the loop above.
  EXPECT_GT(lit, 20);
  SDL_FreeSurface(png);
}

// Texture orientation through the affine mapping; at scale 20 the automatic filter samples
// nearest-neighbour, so the cells stay sharp.
TEST_F(Render, TexturedQuadsFollowScaleRotationAndFlip) {
  struct Case {
    const char* name;
    float rotation;
    bool flipX;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"plain",
       0,
       false,
       {255, 0, 0, 255},
       {0, 255, 0, 255},
       {0, 0, 255, 255},
       {255, 255, 255, 255}},
      {"flipped",
       0,
       true,
       {0, 255, 0, 255},
       {255, 0, 0, 255},
       {255, 255, 255, 255},
       {0, 0, 255, 255}},
      // Clockwise: the top-left cell moves to the top-right.
      {"turned 90",
       90,
       false,
       {0, 0, 255, 255},
       {255, 0, 0, 255},
       {255, 255, 255, 255},
       {0, 255, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    Sprite* sprite = Sprite::createWithTexture(quadrants());
    // The 2 x 2 picture becomes 40 x 40 and covers 30..70 both ways in cells of 20, so probes at
    // 40 and 60 fall near the cell middles, far from the borders between colours.
    sprite->setScale(20);
    sprite->setPosition(50, 50);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipX);
    scene->addChild(sprite);
    draw();
    EXPECT_EQ(at(40, 60), c.topLeft);
    EXPECT_EQ(at(60, 60), c.topRight);
    EXPECT_EQ(at(40, 40), c.bottomLeft);
    EXPECT_EQ(at(60, 40), c.bottomRight);
    EXPECT_EQ(at(5, 5), Color4B(0, 0, 0, 255));
  }
}

TEST_F(Render, OpacityColourLayersAndHiddenNodes) {
  auto* layer = eng::LayerColor::create(Color4B(255, 255, 255, 255), 50, 100);
  scene->addChild(layer);
  Sprite* faded = Sprite::createWithTexture(solid(10, 10, Color4B(0, 0, 0, 255)));
  faded->setPosition(25, 80);
  faded->setOpacity(128);
  layer->addChild(faded);
  Sprite* hidden = Sprite::createWithTexture(solid(10, 10, Color4B(0, 0, 0, 255)));
  hidden->setPosition(25, 20);
  hidden->setVisible(false);
  layer->addChild(hidden);
  Sprite* rect = Sprite::create();  // no picture: a solid rectangle in its colour
  rect->setTextureRect(eng::Rect(0, 0, 10, 10));
  rect->setColor(Color3B(0, 255, 0));
  rect->setPosition(75, 50);
  scene->addChild(rect);
  draw();
  Color4B half = at(25, 80);
  // Black at opacity 128 over white leaves 255 * (1 - 128 / 255) = 127; the tolerance allows for
  // rounding in the blend.
  EXPECT_NEAR(half.r, 127, 2);
  EXPECT_EQ(at(25, 20), Color4B(255, 255, 255, 255));
  EXPECT_EQ(at(75, 50), Color4B(0, 255, 0, 255));
  EXPECT_EQ(at(75, 80), Color4B(0, 0, 0, 255));
  layer->setOpacity(0);  // a faded-out colour layer draws nothing
  layer->setCascadeOpacityEnabled(true);
  draw();
  EXPECT_EQ(at(25, 20), Color4B(0, 0, 0, 255));
  EXPECT_EQ(at(25, 80), Color4B(0, 0, 0, 255));
}

TEST_F(Render, NineSliceKeepsCornersAndStretchesTheCentre) {
  // 3 x 3 picture with a red border and a green centre pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  // Index pitch / 4 + 1 is row 1, column 1, the middle of the picture.
  static_cast<uint32_t*>(s->pixels)[s->pitch / 4 + 1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
  eng::Texture* t = eng::Texture::createFromSurface(s);
  // Nearest sampling keeps the red border from bleeding into the green when the single centre
  // pixel is stretched to 58 x 38.
  t->setFilter(eng::TextureFilter::Nearest);
  auto* nine = eng::Scale9Sprite::createWithTexture(t, eng::Rect(1, 1, 1, 1));
  nine->setPreferredSize(eng::Size(60, 40));
  nine->setPosition(50, 50);
  scene->addChild(nine);
  draw();
  EXPECT_EQ(nine->getContentSize(), eng::Size(60, 40));
  EXPECT_EQ(at(50, 50), Color4B(0, 255, 0, 255));  // stretched centre
  // The node spans x 20..80, so x = 22 lies just past the 1-point border. A picture scaled as a
  // whole would have a border of 60 / 3 = 20 points and be red here.
  EXPECT_EQ(at(22, 50), Color4B(0, 255, 0, 255));
  EXPECT_EQ(at(20.5f, 50), Color4B(255, 0, 0, 255));  // the 1-point left edge
  EXPECT_EQ(at(50, 69.5f), Color4B(255, 0, 0, 255));  // top edge
  EXPECT_EQ(at(50, 75), Color4B(0, 0, 0, 255));       // outside
}

TEST_F(Render, ThousandsOfSpritesOfOneTextureDrawInOneBatch) {
  eng::Texture* shared = solid(2, 2);
  for (int i = 0; i < 2000; ++i) {
    Sprite* s = Sprite::createWithTexture(shared);
    s->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
    scene->addChild(s);
  }
  // A different texture has to start a new batch. Being added last, it does not split the run of
  // 2000, so the frame needs one batch for the run and one for this sprite.
  Sprite* other = Sprite::createWithTexture(solid(2, 2));
  scene->addChild(other);
  draw();
  EXPECT_EQ(frameBackend()->getLastBatchCount(), 2);
}

}  // namespace

namespace {

// Two triangles make each quad; where they meet no pixel may be drawn twice or left out.
TEST_F(Render, SharedEdgesOfTurnedTranslucentQuadsBlendOnce) {
  for (float rotation : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f}) {
    SCOPED_TRACE(rotation);
    scene->removeAllChildren();
    Sprite* s = Sprite::createWithTexture(solid(40, 40));
    // The fractional position keeps the edges of the unturned square off the pixel borders.
    s->setPosition(50.3f, 49.7f);
    s->setRotation(rotation);
    s->setOpacity(128);
    scene->addChild(s);
    draw();
    int covered = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        Color4B c = at(x + 0.5f, y + 0.5f);
        // White at opacity 128 over black gives 128. A pixel blended twice would reach about 128 +
        // 128 * 127 / 255 = 192, and a softened edge would give some other value, so both fail
        // here.
        EXPECT_TRUE(c.r == 0 || c.r == 128) << x << "," << y << " " << int(c.r);
        covered += c.r == 128;
      }
    }
    // Turning the square keeps its area of 40 * 40 = 1600. The 5 % margin is for rim pixels, which
    // count wholly or not at all.
    EXPECT_NEAR(covered, 1600, 80);
  }
}

}  // namespace

namespace {

TEST_F(Render, LabelOpacityFadesTheText) {
  eng::Label* label = eng::Label::createWithSystemFont("■", "", 40);
  label->setPosition(50, 50);
  scene->addChild(label);
  // Takes the maximum over the middle of the frame, because where a glyph has fully covered pixels
  // depends on the font.
  auto brightest = [&] {
    int best = 0;
    for (int y = 20; y < 80; ++y) {
      for (int x = 20; x < 80; ++x)
        best = std::max(best, static_cast<int>(at(x + 0.5f, y + 0.5f).g));
    }
    return best;
  };
  draw();
  EXPECT_EQ(brightest(), 255);
  label->setOpacity(128);
  draw();
  EXPECT_NEAR(brightest(), 128, 2);
  label->setOpacity(0);
  draw();
  EXPECT_EQ(brightest(), 0);
}

}  // namespace

namespace {

TEST_F(Render, FilterFollowsMagnificationUnlessFixed) {
  struct Case {
    const char* name;
    eng::TextureFilter filter;
    float scale;
    bool sharp;
  } cases[] = {
      {"auto, magnified", eng::TextureFilter::Auto, 8, true},
      {"auto, slightly enlarged", eng::TextureFilter::Auto, 1.5f, false},
      {"linear, magnified", eng::TextureFilter::Linear, 8, false},
      {"nearest, slightly enlarged", eng::TextureFilter::Nearest, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene->removeAllChildren();
    // The filter belongs to the texture, so each case builds its own and no setting carries over.
    eng::Texture* t = quadrants();
    t->setFilter(c.filter);
    Sprite* s = Sprite::createWithTexture(t);
    // At scale 8 the picture covers 42..58 and at 1.5 only 48.5..51.5, so the scanned square
    // 40..60 holds it either way. The black around it counts as a pure colour.
    s->setScale(c.scale);
    s->setPosition(50, 50);
    scene->addChild(s);
    draw();
    // Sharp sampling shows only the four cell colours; smooth sampling mixes them.
    bool onlyCellColours = true;
    for (int y = 40; y < 60; ++y) {
      for (int x = 40; x < 60; ++x) {
        Color4B p = at(x + 0.5f, y + 0.5f);
        bool pure =
            (p.r == 0 || p.r == 255) && (p.g == 0 || p.g == 255) && (p.b == 0 || p.b == 255);
        onlyCellColours = onlyCellColours && pure;
      }
    }
    EXPECT_EQ(onlyCellColours, c.sharp);
  }
}

}  // namespace

namespace {

TEST_F(Render, FaultyGeometryDrawsNothingAndNeverCrashes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Converting NaN, infinity or a float beyond the range of int to an int is undefined in C++, so
  // such positions must be dropped before they become pixel coordinates.
  for (eng::Vec2 position : {eng::Vec2(nan, 10), eng::Vec2(inf, -inf), eng::Vec2(1e20f, 5)}) {
    scene->removeAllChildren();
    Sprite* s = Sprite::createWithTexture(solid(10, 10));
    s->setPosition(position);
    scene->addChild(s);
    Sprite* huge = Sprite::createWithTexture(solid(4, 4));
    // At 4e12 points wide around the origin, this white sprite would cover the probe at (50, 50).
    // Black there means oversized geometry is skipped, not cut down to the frame.
    huge->setScale(1e12f);
    scene->addChild(huge);
    auto* clip = eng::ClippingRectangleNode::create(eng::Rect(0, 0, nan, 1e30f));
    clip->addChild(Sprite::createWithTexture(solid(4, 4)));
    scene->addChild(clip);
    draw();
    EXPECT_EQ(at(50, 50), Color4B(0, 0, 0, 255));
  }
}

}  // namespace
