#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/internal/SoftwareRenderBackend.h"
#include "support/DrawingFixture.h"

namespace {

using namespace drawing;

using HiddenRowsTest = DrawingTest;

TEST_F(HiddenRowsTest, APictureIsOpaqueOnlyWhenEveryTexelIs) {
  struct Case {
    const char* name;
    int w, h;
    int seeThroughX, seeThroughY;  // the one texel that is not opaque, or -1
    uint8_t alpha;
    bool opaque;
  };
  const Case cases[] = {
      {"all opaque", 7, 5, -1, -1, 255, true},
      {"one texel", 1, 1, -1, -1, 255, true},
      {"one texel of 254 in the last row", 7, 5, 6, 4, 254, false},
      {"one clear texel in the first row", 7, 5, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto art = picture(c.w, c.h, [&](int x, int y) {
      const bool odd = x == c.seeThroughX && y == c.seeThroughY;
      return Color4B(40, 50, 60, odd ? c.alpha : 255);
    });
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->isOpaque(), c.opaque);
    EXPECT_EQ(art->isOpaque(), c.opaque);  // asked again, the same answer
  }
}

// A frame with sprites and a translucent wash under a background quad and a sprite over it. The
// same backgrounds sent each together with a quad off the frame (two quads a call) draw the same
// pixels, but are never taken for something that hides what lies below: the frame must come out
// the same either way, whether a background hides rows or must not.
TEST_F(HiddenRowsTest, WhatABackgroundHidesIsNeverSeenAndWhatItLetsThroughIs) {
  constexpr int W = 64, H = 48;
  auto ground = picture(W, H, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 90, 255);
  });
  auto pixelArt = picture(16, 12, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 16), 200, static_cast<uint8_t>(y * 20), 255);
  });
  auto seeThrough = picture(W, H, [](int x, int y) {
    return Color4B(200, static_cast<uint8_t>(x), static_cast<uint8_t>(y), x == 30 ? 128 : 255);
  });
  auto sprite = picture(6, 6, [](int x, int y) {
    return Color4B(255, 0, static_cast<uint8_t>(x * 40),
                   static_cast<uint8_t>((x + y) % 2 ? 255 : 100));
  });
  ASSERT_TRUE(ground && pixelArt && seeThrough && sprite);
  struct Case {
    const char* name;
    Texture* texture;
    bool nearest;
    Quad quad;
    const eng::PixelRect* clip;
  };
  const eng::PixelRect middle{0, 10, W, 20}, inset{1, 0, W - 2, H};
  const Color4B grey(150, 150, 150, 255), halfSeen(255, 255, 255, 128);
  const Case cases[] = {
      {"one texel a pixel", ground.get(), true, Quad{0, 0, W, H}, nullptr},
      {"part of the rows, not on a pixel", ground.get(), true, Quad{0, 10.5f, W, 20.25f}, nullptr},
      {"magnified", pixelArt.get(), true, Quad{-3, 5, W + 7, 36}, nullptr},
      {"smoothed", pixelArt.get(), false, Quad{-0.5f, 4.3f, W + 1, 30}, nullptr},
      {"mirrored", ground.get(), true, Quad{0, 0, W, H, 0, Color4B::WHITE, 1, 0, 0, 1}, nullptr},
      {"tinted, opaque", ground.get(), true, Quad{0, 0, W, H, 0, grey}, nullptr},
      {"clipped to some rows", ground.get(), true, Quad{0, 0, W, H}, &middle},
      {"one column see-through", seeThrough.get(), true, Quad{0, 0, W, H}, nullptr},
      {"tinted see-through", ground.get(), true, Quad{0, 0, W, H, 0, halfSeen}, nullptr},
      {"a pixel short of the right", ground.get(), true, Quad{0, 0, W - 1, H}, nullptr},
      {"a pixel short of the left", ground.get(), true, Quad{1, 0, W - 1, H}, nullptr},
      {"clipped at the sides", ground.get(), true, Quad{0, 0, W, H}, &inset},
      {"turned a little", ground.get(), true, Quad{-4, -4, W + 8, H + 8, 0.01f}, nullptr},
      {"a colour", nullptr, true, Quad{0, 12, W, 9, 0, Color4B(10, 20, 30, 255)}, nullptr},
      {"a translucent colour", nullptr, true, Quad{0, 12, W, 9, 0, Color4B(10, 20, 30, 200)},
       nullptr},
  };
  // Draws the frame; `alone` sends each background quad by itself.
  auto drawFrame = [&](SoftwareRenderBackend& backend, const Case& c, bool alone) {
    auto background = [&](Texture* texture, bool nearest, const Quad& quad) {
      std::vector<Vertex> v = triangles(quad);
      if (!alone) {
        const std::vector<Vertex> away = triangles(Quad{-100, -100, 4, 4});
        v.insert(v.end(), away.begin(), away.end());
      }
      backend.drawTriangles(texture, nearest, v.data(), static_cast<int>(v.size()));
    };
    backend.beginFrame(Color4B(5, 6, 7, 255));
    for (int i = 0; i < 12; ++i) {
      const float x = static_cast<float>(i * 11 % W) - 3, y = static_cast<float>(i * 7 % H) - 2;
      draw(backend, sprite.get(), true, Quad{x, y, 12, 12});
    }
    draw(backend, nullptr, true, Quad{0, 0, W, H, 0, Color4B(0, 0, 255, 60)});
    backend.setClip(c.clip);
    background(c.texture, c.nearest, c.quad);
    backend.setClip(nullptr);
    draw(backend, sprite.get(), false, Quad{20.5f, 15.25f, 18, 18});
    // A second background a few rows high over the first, and a sprite between them.
    draw(backend, sprite.get(), true, Quad{40, 30, 12, 12});
    background(ground.get(), true, Quad{0, 36, W, 4});
    backend.endFrame();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int threads : {1, 3}) {
      SCOPED_TRACE(threads);
      auto alone = SoftwareRenderBackend::create(W, H);
      auto paired = SoftwareRenderBackend::create(W, H);
      ASSERT_TRUE(alone && paired);
      alone->setDrawingThreads(threads);
      paired->setDrawingThreads(threads);
      drawFrame(*alone, c, true);
      drawFrame(*paired, c, false);
      EXPECT_TRUE(frameBytes(*alone) == frameBytes(*paired));
    }
  }
}

}  // namespace
