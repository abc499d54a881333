#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::Color4B;
using eng::Director;
using eng::Size;
using eng::Vec2;

// A 64 x 114 design frame launched at that size, then given other sizes as a window is resized.
class FrameResize : public hvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useFrame(Size(64, 114));
    director()->setDesignResolution(64, 114, eng::ResolutionPolicy::FixedHeight);
    scene = runScene();
  }
  static Director* director() { return Director::getInstance(); }
  Color4B at(int x, int y) { return frameBackend()->readPixel(x, y); }

  hvtest::TempDir dir;
  eng::Scene* scene = nullptr;
};

// The design area keeps its size and is scaled to fit the new frame, centred between bands;
// frame pixels map to design points through the scale and the bands, and back.
TEST_F(FrameResize, TheDesignFitsTheNewFrameBetweenBands) {
  using Policy = eng::ResolutionPolicy;
  struct Case {
    const char* name;
    Policy policy;  // the one chosen at launch
    float frameW, frameH;
    eng::PixelRect viewport;
  } cases[] = {
      {"wider: bands left and right", Policy::FixedHeight, 200, 114, {68, 0, 64, 114}},
      {"taller: bands above and below", Policy::FixedHeight, 64, 300, {0, 93, 64, 114}},
      {"larger, wider", Policy::FixedHeight, 256, 228, {64, 0, 128, 228}},
      {"smaller, taller", Policy::FixedHeight, 32, 114, {0, 28, 32, 57}},
      {"the launch size", Policy::FixedHeight, 64, 114, {0, 0, 64, 114}},
      {"wider, width kept at launch", Policy::FixedWidth, 200, 114, {68, 0, 64, 114}},
      {"taller, width kept at launch", Policy::FixedWidth, 64, 300, {0, 93, 64, 114}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useFrame(Size(64, 114));
    director()->setDesignResolution(64, 114, c.policy);
    useFrame(Size(c.frameW, c.frameH));
    EXPECT_EQ(director()->getWinSize(), Size(64, 114));
    const eng::PixelRect v = director()->getViewport();
    EXPECT_EQ(v.x, c.viewport.x);
    EXPECT_EQ(v.y, c.viewport.y);
    EXPECT_EQ(v.w, c.viewport.w);
    EXPECT_EQ(v.h, c.viewport.h);
    const float scale = static_cast<float>(c.viewport.h) / 114;
    EXPECT_NEAR(director()->getContentScale(), scale, 1e-4);
    const struct {
      Vec2 pixel, design;
    } points[] = {
        {Vec2(static_cast<float>(v.x), static_cast<float>(v.y)), Vec2(0, 114)},
        {Vec2(static_cast<float>(v.x + v.w), static_cast<float>(v.y + v.h)), Vec2(64, 0)},
        {Vec2(v.x + v.w / 2.0f, v.y + v.h / 2.0f), Vec2(32, 57)},
        // In a band: outside the design area.
        {Vec2(0, 0), Vec2(-v.x / scale, 114 + v.y / scale)},
    };
    for (const auto& p : points) {
      const Vec2 design = director()->convertFramePixelToDesign(p.pixel);
      EXPECT_NEAR(design.x, p.design.x, 1e-3);
      EXPECT_NEAR(design.y, p.design.y, 1e-3);
      const Vec2 back = director()->convertDesignToFramePixel(design);
      EXPECT_NEAR(back.x, p.pixel.x, 1e-3);
      EXPECT_NEAR(back.y, p.pixel.y, 1e-3);
    }
  }
}

// Nothing is drawn in the bands, not even what hangs over the design area's edge.
TEST_F(FrameResize, TheBandsShowOnlyTheClearColour) {
  scene->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255)));
  eng::Sprite* overhang = eng::Sprite::createWithTexture(
      eng::Texture::createSolid(40, 200, eng::Color4B(0, 255, 0, 255)));
  overhang->setPosition(64, 57);  // half of it past the right edge, and above and below
  scene->addChild(overhang);
  const Color4B black(0, 0, 0, 255), red(255, 0, 0, 255), green(0, 255, 0, 255);
  struct Case {
    const char* name;
    float frameW, frameH;
    struct {
      int x, y;
      Color4B colour;
    } pixels[5];
  } cases[] = {
      // Design drawn at x 68..131: the sprite covers 112..152, its overhang in the right band.
      {"wide",
       200,
       114,
       {{30, 57, black}, {80, 57, red}, {120, 57, green}, {140, 57, black}, {190, 10, black}}},
      // Design drawn at y 93..206: the sprite covers 50..250, its overhang in both bands.
      {"tall",
       64,
       300,
       {{50, 70, black}, {50, 150, green}, {10, 150, red}, {50, 230, black}, {10, 50, black}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useFrame(Size(c.frameW, c.frameH));
    ASSERT_TRUE(saveFrame(dir.file(std::string(c.name) + ".png")));
    for (const auto& p : c.pixels) EXPECT_EQ(at(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

}  // namespace
