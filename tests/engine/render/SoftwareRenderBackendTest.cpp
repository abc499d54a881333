#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowBackend.h"
#include "engine/render/internal/BandWorkers.h"
#include "engine/render/internal/FrameScaler.h"
#include "engine/render/internal/SoftwareRenderBackend.h"
#include "support/DrawingFixture.h"

namespace {

using eng::Color4B;
using eng::SoftwareRenderBackend;
using eng::Texture;
using eng::Vertex;

using namespace drawing;

using SoftwareRenderBackendTest = DrawingTest;

// Every alpha, for a few colours over a few backgrounds (together they meet every rounding case),
// through each way a pixel is coloured: a plain colour, a picture at its own size, magnified, and
// tinted.
TEST_F(SoftwareRenderBackendTest, EveryAlphaBlendsAsSdlRounds) {
  const Color4B sources[] = {Color4B(250, 97, 3, 0), Color4B(1, 128, 254, 0),
                             Color4B(77, 200, 13, 0)};
  const Color4B backgrounds[] = {Color4B(10, 200, 77, 255), Color4B(255, 0, 128, 90),
                                 Color4B(128, 127, 1, 0), Color4B(3, 250, 60, 97)};
  const Color4B tintBy(200, 255, 31, 180);
  struct Case {
    const char* name;
    int scale;
    Color4B color;
    bool textured;
  } cases[] = {
      {"plain colour", 1, Color4B::WHITE, false},
      {"picture at its own size", 1, Color4B::WHITE, true},
      {"picture magnified three times", 3, Color4B::WHITE, true},
      {"tinted picture", 1, tintBy, true},
  };
  for (const Color4B& source : sources) {
    // Texel x has alpha x.
    auto ramp = picture(256, 1, [&](int x, int) {
      return Color4B(source.r, source.g, source.b, static_cast<uint8_t>(x));
    });
    for (const Color4B& background : backgrounds) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", source red " + std::to_string(source.r) +
                     ", background red " + std::to_string(background.r));
        auto backend = SoftwareRenderBackend::create(256 * c.scale, 4);
        ASSERT_NE(backend, nullptr);
        backend->beginFrame(background);
        if (c.textured) {
          draw(*backend, ramp.get(), c.scale > 1, Quad{0, 0, 256.0f * c.scale, 4, 0, c.color});
        } else {
          for (int a = 0; a < 256; ++a) {
            Color4B colour = source;
            colour.a = static_cast<uint8_t>(a);
            draw(*backend, nullptr, true, Quad{static_cast<float>(a), 0, 1, 4, 0, colour});
          }
        }
        backend->endFrame();
        for (int x = 0; x < 256 * c.scale; ++x) {
          Color4B texel = source;
          texel.a = static_cast<uint8_t>(x / c.scale);
          const Color4B expected = blendOver(tint(texel, c.color), background);
          const Color4B got = backend->readPixel(x, 2);
          ASSERT_EQ(got, expected) << "at alpha " << x / c.scale << ": got " << int(got.r) << ","
                                   << int(got.g) << "," << int(got.b) << "," << int(got.a);
        }
      }
    }
  }
}

// Rows of clear, opaque and translucent stretches of many lengths, more of them than a row keeps
// apart, short and long rows, at their own size and magnified: every pixel comes out as its
// texel blended over the frame alone would.
TEST_F(SoftwareRenderBackendTest, ClearOpaqueAndTranslucentStretchesBlendAsTexelByTexel) {
  // Stretch lengths and alphas, in turn; then long runs of opaque and clear, 25 of each.
  std::vector<uint8_t> alphas;
  const std::pair<int, uint8_t> stretches[] = {
      {3, 0},   {5, 255},  {12, 0},  {20, 255}, {1, 77},  {1, 255}, {3, 200}, {1, 0},
      {9, 255}, {10, 128}, {8, 0},   {1, 255},  {1, 0},   {1, 255}, {2, 0},   {7, 255},
      {1, 1},   {1, 254},  {8, 255}, {4, 0},    {2, 255}, {6, 90},  {9, 0},
  };
  for (const auto& [length, alpha] : stretches) alphas.insert(alphas.end(), length, alpha);
  const size_t varied = alphas.size();
  for (int k = 0; k < 25; ++k) {
    alphas.insert(alphas.end(), 8, 255);
    alphas.insert(alphas.end(), 8, 0);
  }
  const Color4B background(30, 60, 90, 200);
  // Rows drawn whole, or standing `shift` texels off the frame's left edge and `cut` pixels past
  // its right one: a run that starts and ends inside stretches.
  struct Case {
    const char* name;
    int texels, scale, shift, cut;
  } cases[] = {
      {"short row at its own size", 50, 1, 0, 0},
      {"short row magnified", 24, 2, 0, 0},
      {"long row at its own size", static_cast<int>(alphas.size()), 1, 0, 0},
      {"long row magnified", static_cast<int>(varied), 3, 0, 0},
      {"long row at its own size, cut at both ends", static_cast<int>(alphas.size()), 1, 7, 13},
      {"short row at its own size, cut at both ends", 50, 1, 21, 4},
      {"long row magnified, cut at both ends", static_cast<int>(varied), 3, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto texel = [&](int x, int y) {
      return Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 40), 160,
                     alphas[static_cast<size_t>(x + y * 5) % alphas.size()]);
    };
    auto row = picture(c.texels, 4, texel);
    const int width = c.texels * c.scale;
    const int frameWidth = width - c.shift * c.scale - c.cut;
    auto backend = SoftwareRenderBackend::create(frameWidth, 4 * c.scale);
    ASSERT_NE(backend, nullptr);
    backend->beginFrame(background);
    draw(*backend, row.get(), true,
         Quad{static_cast<float>(-c.shift * c.scale), 0, static_cast<float>(width),
              static_cast<float>(4 * c.scale)});
    backend->endFrame();
    for (int y = 0; y < 4 * c.scale; ++y) {
      for (int x = 0; x < frameWidth; ++x) {
        ASSERT_EQ(backend->readPixel(x, y),
                  blendOver(texel(x / c.scale + c.shift, y / c.scale), background))
            << x << "," << y;
      }
    }
  }
}

// A busy frame: pictures at their size, magnified by whole and broken factors, shrunk, turned,
// mirrored, tinted and translucent, clipped and not, some across band edges, and faulty corners.
void drawBusyFrame(SoftwareRenderBackend& backend, Texture* art, Texture* photo) {
  backend.beginFrame(Color4B(20, 30, 40, 255));
  for (int i = 0; i < 300; ++i) {
    const float x = static_cast<float>((i * 37) % 300) - 10;
    const float y = static_cast<float>((i * 53) % 470) - 5;
    const bool magnified = i % 3 != 0;
    Quad q{x, y, magnified ? 32.0f + static_cast<float>(i % 5) * 0.7f : 8.0f, 32, 0};
    if (i % 4 == 1) q.turn = 0.1f * static_cast<float>(i);
    if (i % 5 == 2) q.color = Color4B(255, 128, 64, 200);
    if (i % 7 == 3) std::swap(q.u0, q.u1);
    if (i % 11 == 4) {
      const eng::PixelRect clip{40, 100, 200, 150};
      backend.setClip(&clip);
    }
    draw(backend, i % 2 ? art : photo, magnified && i % 2, q);
    backend.setClip(nullptr);
  }
  draw(backend, photo, false, Quad{3.5f, 60.25f, 290, 333, 0, Color4B(255, 255, 255, 160)});
  draw(backend, nullptr, true, Quad{0, 0, 320, 480, 0.3f, Color4B(0, 0, 255, 40)});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  draw(backend, art, true, Quad{nan, 10, 30, 30});
  draw(backend, art, true, Quad{1e9f, -1e9f, 30, 30});
  backend.endFrame();
}

TEST_F(SoftwareRenderBackendTest, FramesAreTheSameToTheByteOnAnyNumberOfThreads) {
  auto art = picture(8, 8, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 200,
                   static_cast<uint8_t>((x + y) % 3 ? 255 : 90));
  });
  auto photo = picture(37, 23, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                   static_cast<uint8_t>(x * y), static_cast<uint8_t>(128 + x));
  });
  // Hundreds of sprites crowded into a few rows at the foot of the frame, the rest nearly empty:
  // the frame's work all in one place.
  auto drawCrowdedFrame = [&](SoftwareRenderBackend& backend) {
    backend.beginFrame(Color4B(5, 5, 5, 255));
    for (int i = 0; i < 600; ++i) {
      const float x = static_cast<float>((i * 29) % 310) - 4,
                  y = 458.5f + static_cast<float>(i % 5);
      draw(backend, i % 3 ? art.get() : photo.get(), true, Quad{x, y, 16, 16});
    }
    draw(backend, photo.get(), false, Quad{0, 0, 320, 3});
    backend.endFrame();
  };
  std::string alone, crowdedAlone;
  // An exact count is kept on light and busy frames alike; the automatic choice is drawn on
  // whatever it takes.
  for (int threads : {1, 2, 3, 8, SoftwareRenderBackend::AUTOMATIC_THREADS}) {
    SCOPED_TRACE(threads);
    auto backend = SoftwareRenderBackend::create(320, 480);
    ASSERT_NE(backend, nullptr);
    backend->setDrawingThreads(threads);
    EXPECT_EQ(backend->getDrawingThreads(), threads);
    auto expectCountKept = [&] {
      if (threads != SoftwareRenderBackend::AUTOMATIC_THREADS) {
        EXPECT_EQ(backend->getThreadsInUse(), threads);
      }
    };
    drawBusyFrame(*backend, art.get(), photo.get());
    expectCountKept();
    drawBusyFrame(*backend, art.get(), photo.get());  // a second frame on the same threads
    expectCountKept();
    const std::string busy = frameBytes(*backend);
    drawCrowdedFrame(*backend);
    expectCountKept();
    if (threads == 1) {
      alone = busy;
      crowdedAlone = frameBytes(*backend);
    } else {
      EXPECT_TRUE(busy == alone);
      EXPECT_TRUE(frameBytes(*backend) == crowdedAlone);
    }
  }
}

// Runs that read alike are read once and reused. Each sprite here starts on the picture row the
// one before it ended on (every other one is upside down) and differs from it only in tint,
// offset into the picture, step, direction, picture, length or where it stands within a pixel
// (sprites of one picture at any place share what they read where the texels come out the
// same): each must look as it looks drawn alone.
TEST_F(SoftwareRenderBackendTest, SpritesSideBySideLookAsEachDrawnAlone) {
  auto art = picture(8, 8, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32), 90, 255);
  });
  auto twin = picture(8, 8, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 32), 90, static_cast<uint8_t>(y * 32), 200);
  });
  struct Sprite {
    Texture* texture;
    bool nearest;
    Quad quad;
    // A clip of the columns from this many pixels into the sprite on, 16 wide, or none.
    int clipFrom = -1;
  };
  const Quad base{0, 10, 32, 32};
  bool upsideDown = false;
  auto at = [&](float x, Quad q) {
    q.x = x;
    if (upsideDown) std::swap(q.v0, q.v1);
    upsideDown = !upsideDown;
    return q;
  };
  Quad tinted = base, offset = base, mirrored = base, narrower = base, smooth = base;
  Quad ownSize = base, lower = base;
  ownSize.w = ownSize.h = 8;
  lower.y += 0.6f;
  tinted.color = Color4B(255, 0, 0, 255);
  offset.u0 = 0.25f;
  std::swap(mirrored.u0, mirrored.u1);
  narrower.w = 24;
  smooth.w = 20;
  // Each variant follows a plain sprite, so that it differs from the one before in one way.
  const Sprite sprites[] = {
      {art.get(), true, at(0, base)},
      {art.get(), true, at(34, tinted)},
      {art.get(), true, at(68, base)},
      {art.get(), true, at(102, offset)},
      {art.get(), true, at(136, base)},
      {art.get(), true, at(170, mirrored)},
      {art.get(), true, at(204, base)},
      {art.get(), true, at(238, narrower)},
      {art.get(), true, at(264, base)},
      {twin.get(), true, at(298, base)},
      {art.get(), false, at(332, smooth)},
      {twin.get(), false, at(354, smooth)},
      {art.get(), false, at(376.5f, smooth)},
      {art.get(), false, at(400, smooth)},
      {art.get(), true, at(422, base), 0},
      {art.get(), true, at(456, base)},
      {art.get(), true, at(490.25f, base)},
      {art.get(), true, at(524.5f, base)},
      {art.get(), true, at(558.75f, base)},
      {art.get(), true, at(592.5f, mirrored)},
      {art.get(), true, at(626.6f, lower)},
      {art.get(), true, at(660.4f, ownSize)},
      {art.get(), true, at(670.7f, ownSize)},
      {art.get(), true, at(680, ownSize)},
      {art.get(), true, at(690, base), 1},
      {art.get(), true, at(724, base), 2},
      {art.get(), true, at(758, base), 3},
      {art.get(), true, at(792.5f, base), 5},
      {art.get(), true, at(826.3f, narrower)},
      {art.get(), true, at(852.8f, narrower)},
      {art.get(), true, at(878.5f, narrower), 2},
  };
  auto drawSprite = [](SoftwareRenderBackend& backend, const Sprite& s) {
    const eng::PixelRect part{static_cast<int>(s.quad.x) + s.clipFrom, 0, 16, 64};
    if (s.clipFrom >= 0) backend.setClip(&part);
    draw(backend, s.texture, s.nearest, s.quad);
    backend.setClip(nullptr);
  };
  auto together = SoftwareRenderBackend::create(910, 64);
  together->beginFrame(Color4B::BLACK);
  for (const Sprite& s : sprites) drawSprite(*together, s);
  together->endFrame();
  for (const Sprite& s : sprites) {
    SCOPED_TRACE(s.quad.x);
    auto alone = SoftwareRenderBackend::create(910, 64);
    alone->beginFrame(Color4B::BLACK);
    drawSprite(*alone, s);
    alone->endFrame();
    const int left = static_cast<int>(s.quad.x), right = static_cast<int>(s.quad.x + s.quad.w);
    for (int y = 0; y < 64; ++y) {
      for (int x = left; x < right; ++x) {
        ASSERT_EQ(together->readPixel(x, y), alone->readPixel(x, y)) << x << "," << y;
      }
    }
  }
}

// One texture mapping per quad: along every row of an unturned picture magnified by a broken
// factor the texels follow each other without a step back or a gap, the same on every row, also
// across the quad's diagonal.
TEST_F(SoftwareRenderBackendTest, AQuadReadsItsPictureEvenlyAcrossItsDiagonal) {
  auto columns =
      picture(16, 4, [](int x, int) { return Color4B(static_cast<uint8_t>(x * 16), 0, 0, 255); });
  auto backend = SoftwareRenderBackend::create(64, 16);
  backend->beginFrame(Color4B::BLACK);
  draw(*backend, columns.get(), true, Quad{0.3f, 0, 16 * 2.6f, 16});
  backend->endFrame();
  std::vector<int> firstRow;
  for (int y = 0; y < 16; ++y) {
    std::vector<int> texels;
    for (int x = 1; x < 41; ++x) texels.push_back(backend->readPixel(x, y).r / 16);
    for (size_t i = 1; i < texels.size(); ++i) {
      ASSERT_TRUE(texels[i] == texels[i - 1] || texels[i] == texels[i - 1] + 1)
          << "row " << y << " at " << i;
    }
    if (y == 0) firstRow = texels;
    EXPECT_EQ(texels, firstRow) << "row " << y;
  }
}

// The picture of a sprite removed during the frame is still drawn from at its end.
TEST_F(SoftwareRenderBackendTest, APictureReleasedBeforeTheFrameEndsIsStillDrawn) {
  auto backend = SoftwareRenderBackend::create(16, 16);
  backend->beginFrame(Color4B::BLACK);
  {
    auto green = picture(4, 4, [](int, int) { return Color4B(0, 255, 0, 255); });
    draw(*backend, green.get(), true, Quad{0, 0, 16, 16});
    eng::AutoreleasePool::getInstance()->drain();
  }
  backend->endFrame();
  EXPECT_EQ(backend->readPixel(8, 8), Color4B(0, 255, 0, 255));
  EXPECT_EQ(backend->getLastBatchCount(), 1);
}

}  // namespace

namespace {

// The GL renderer strings of the CPU-drawn GLs pick the engine's rasterizer; real GPUs keep theirs.
TEST(WindowBackendChoice, SoftwareGlsAreToldFromGpus) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
  }
  eng::RendererChoice choice = eng::RendererChoice::Auto;
  EXPECT_TRUE(eng::parseRendererChoice("gpu", choice));
  EXPECT_EQ(choice, eng::RendererChoice::Gpu);
  EXPECT_FALSE(eng::parseRendererChoice("GPU", choice));
  EXPECT_EQ(choice, eng::RendererChoice::Gpu);
}

}  // namespace

namespace {

SDL_Surface* surfaceOf(int w, int h, uint32_t format, const std::vector<uint32_t>& pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!pixels.empty())
        static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = pixels[y * w + x];
    }
  }
  return s;
}

uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

// The whole frame into the rectangle: pixel centres matched, neighbours blended by distance, the
// rest of the target untouched, the alpha opaque, alike on one thread and on several.
TEST(FrameScaler, ScalesSmoothlyIntoTheRectangleOnly) {
  eng::FrameScaler scaler;
  // A 2 x 2 frame, black then white on both rows, twice as wide: the outer pixels keep their
  // colour, the two in the middle are a quarter and three quarters of the way.
  SDL_Surface* from = surfaceOf(2, 2, SDL_PIXELFORMAT_ARGB8888,
                                {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu});
  SDL_Surface* to = surfaceOf(6, 1, SDL_PIXELFORMAT_RGB888, {});
  std::fill_n(static_cast<uint32_t*>(to->pixels), 6, 0x00123456u);
  ASSERT_TRUE(eng::FrameScaler::canScale(from, to));
  scaler.scale(from, to, 1, 0, 4, 2, nullptr);  // its lower row falls off the target
  EXPECT_EQ(pixelAt(to, 0, 0), 0x00123456u) << "outside the rectangle";
  EXPECT_EQ(pixelAt(to, 1, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(pixelAt(to, 2, 0) & 0xFFFFFF, 0x3F3F3Fu);
  EXPECT_EQ(pixelAt(to, 3, 0) & 0xFFFFFF, 0xBFBFBFu);
  EXPECT_EQ(pixelAt(to, 4, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(pixelAt(to, 5, 0), 0x00123456u) << "outside the rectangle";
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);

  // A frame of the rectangle's own size is copied exactly; a rectangle past the target is cut.
  std::vector<uint32_t> noise(64 * 48);
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = 0xFF000000u | (static_cast<uint32_t>(i) * 2654435761u >> 8);
  from = surfaceOf(64, 48, SDL_PIXELFORMAT_ARGB8888, noise);
  to = surfaceOf(64, 48, SDL_PIXELFORMAT_ARGB8888, {});
  scaler.scale(from, to, 0, 0, 64, 48, nullptr);
  EXPECT_EQ(std::memcmp(from->pixels, to->pixels, 64 * 48 * 4), 0);
  scaler.scale(from, to, 40, 30, 64, 48, nullptr);  // no fault past the edges
  SDL_FreeSurface(to);

  // Eight pixels at a time give the bytes of one at a time, growing and shrinking.
  for (const auto& [w, h] : {std::pair{97, 171}, std::pair{41, 30}, std::pair{64, 48}}) {
    SDL_Surface* plain = surfaceOf(w, h, SDL_PIXELFORMAT_ARGB8888, {});
    SDL_Surface* wide = surfaceOf(w, h, SDL_PIXELFORMAT_RGB888, {});
    eng::FrameScaler::setVectorSampling(false);
    scaler.scale(from, plain, 0, 0, w, h, nullptr);
    eng::FrameScaler::setVectorSampling(true);
    scaler.scale(from, wide, 0, 0, w, h, nullptr);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(pixelAt(plain, x, y) & 0xFFFFFF, pixelAt(wide, x, y) & 0xFFFFFF)
            << w << "x" << h << " at " << x << "," << y;
      }
    }
    SDL_FreeSurface(plain);
    SDL_FreeSurface(wide);
  }

  // Several threads give the same picture as one.
  SDL_Surface* one = surfaceOf(97, 171, SDL_PIXELFORMAT_ARGB8888, {});
  SDL_Surface* many = surfaceOf(97, 171, SDL_PIXELFORMAT_ARGB8888, {});
  scaler.scale(from, one, 0, 0, 97, 171, nullptr);
  eng::BandWorkers workers(3);
  scaler.scale(from, many, 0, 0, 97, 171, &workers);
  EXPECT_EQ(std::memcmp(one->pixels, many->pixels, static_cast<size_t>(one->pitch) * 171), 0);
  SDL_FreeSurface(one);
  SDL_FreeSurface(many);
  SDL_FreeSurface(from);
}

// Every way the scaler fetches its sources (one window of the row, two, gathered; rows blended
// or taken whole) gives the bytes of one pixel at a time: the window's shrink and a tall
// window's growth of the design frame, odd offsets, a target that clips the rectangle, widths
// that are not a multiple of eight, sources narrower than a window, and a shrink past one half.
// One scaler goes through the whole table twice, so what it keeps from the frame before must
// follow every change of size or clip.
TEST(FrameScaler, EveryWayOfSamplingGivesTheBytesOfOneAtATime) {
  struct Case {
    int fromW, fromH;  // the frame
    int x, y, w, h;    // the rectangle it is scaled into
    int toW, toH;      // the target
  };
  const Case cases[] = {
      {640, 1136, 0, 0, 578, 1026, 578, 1026},    // a 1920 x 1080 desktop's window
      {640, 1136, -3, -5, 578, 1026, 571, 1019},  // the same, cut on every side
      {640, 1136, -8, 0, 578, 1026, 570, 1026},
      {640, 1136, 0, 1, 1080, 1917, 1080, 1920},  // a 1080 x 1920 window, letterboxed
      {640, 1136, 7, 3, 1080, 1917, 1083, 1900},
      {640, 1136, 1, 0, 901, 1601, 905, 1601},
      {640, 1136, 0, 0, 700, 1243, 700, 1243},  // some blocks just too wide for one window
      {640, 1136, 0, 0, 330, 586, 330, 586},    // a shrink near one half: two windows or gathers
      {640, 1136, 2, 1, 203, 361, 211, 367},    // past one half: gathered
      {640, 1136, 0, 0, 300, 533, 300, 533},    // some blocks just too wide for two windows
      {640, 1136, 0, 0, 310, 550, 310, 550},
      {17, 11, 0, 0, 12, 7, 12, 7},  // the window moved in from the row's end
      {13, 9, 1, 2, 77, 40, 79, 45},
      {6, 5, 0, 0, 37, 29, 37, 29},  // narrower than one window
      {640, 1136, 0, 0, 640, 1136, 640, 1136},
  };
  auto noise = [](int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    uint32_t state = 12345u;
    for (uint32_t& p : pixels) {
      state = state * 1664525u + 1013904223u;
      p = state;
    }
    return pixels;
  };
  eng::FrameScaler kept;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SDL_Surface* from =
          surfaceOf(c.fromW, c.fromH, SDL_PIXELFORMAT_ARGB8888, noise(c.fromW, c.fromH));
      SDL_Surface* plain = surfaceOf(c.toW, c.toH, SDL_PIXELFORMAT_RGB888, {});
      SDL_Surface* wide = surfaceOf(c.toW, c.toH, SDL_PIXELFORMAT_RGB888, {});
      eng::FrameScaler fresh;
      eng::FrameScaler::setVectorSampling(false);
      fresh.scale(from, plain, c.x, c.y, c.w, c.h, nullptr);
      eng::FrameScaler::setVectorSampling(true);
      kept.scale(from, wide, c.x, c.y, c.w, c.h, nullptr);
      for (int y = 0; y < c.toH; ++y) {
        for (int x = 0; x < c.toW; ++x) {
          ASSERT_EQ(pixelAt(plain, x, y), pixelAt(wide, x, y))
              << c.fromW << "x" << c.fromH << " into " << c.w << "x" << c.h << " at " << c.x << ","
              << c.y << " of " << c.toW << "x" << c.toH << ": pixel " << x << "," << y;
        }
      }
      SDL_FreeSurface(from);
      SDL_FreeSurface(plain);
      SDL_FreeSurface(wide);
    }
  }
}

}  // namespace
