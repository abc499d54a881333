// Frames handed to the drawing threads while they are recorded: bands cut before the frame is
// known, by the frame before it, and drawn while commands still come. Whatever the frame and the
// one before it, and however the recording is paced, each must come out as one thread draws it.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/DrawingFixture.h"

namespace {

using namespace drawing;

struct Pictures {
  eng::RefPtr<Texture> art = picture(8, 8, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 200,
                   static_cast<uint8_t>((x + y) % 3 ? 255 : 90));
  });
  eng::RefPtr<Texture> wall = picture(16, 16, [](int x, int y) {
    return Color4B(static_cast<uint8_t>(x * 16), 40, static_cast<uint8_t>(y * 16), 255);
  });
};

constexpr int W = 160, H = 240;

// Sprites crowded into rows first..first+span-1.
void crowd(SoftwareRenderBackend& b, Texture* t, int count, float first, float span) {
  for (int i = 0; i < count; ++i) {
    const float x = static_cast<float>((i * 29) % (W + 8)) - 8;
    const float y = first + static_cast<float>((i * 13) % static_cast<int>(span));
    draw(b, t, i % 2 == 0, Quad{x, y, 12, 12, i % 7 == 0 ? 0.3f : 0.0f});
  }
}

struct Case {
  const char* name;
  std::function<void(SoftwareRenderBackend&, const Pictures&)> record;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"work at the foot",
       [](SoftwareRenderBackend& b, const Pictures& p) { crowd(b, p.art.get(), 400, H - 30, 30); }},
      {"work at the top",
       [](SoftwareRenderBackend& b, const Pictures& p) { crowd(b, p.art.get(), 400, 0, 30); }},
      // A background that hides the sprites before it and the clear, recorded late: bands that
      // drew them and cleared already must still show the background there.
      {"background recorded late",
       [](SoftwareRenderBackend& b, const Pictures& p) {
         crowd(b, p.art.get(), 300, 0, H);
         draw(b, p.wall.get(), true, Quad{0, 40, W, 120});
         crowd(b, p.art.get(), 100, 0, H);
       }},
      // Recorded slowly, so that the drawing threads catch up and wait for each few commands.
      {"recorded slowly",
       [](SoftwareRenderBackend& b, const Pictures& p) {
         draw(b, p.wall.get(), true, Quad{0, 0, W, H});
         for (int step = 0; step < 20; ++step) {
           crowd(b, p.art.get(), 10 + step, static_cast<float>(step * 11), 24);
           std::this_thread::sleep_for(std::chrono::microseconds(300));
         }
       }},
      // More commands than the recording keeps in one stretch, and one call of more vertices
      // than a block holds.
      {"longer than a stretch",
       [](SoftwareRenderBackend& b, const Pictures& p) {
         crowd(b, p.art.get(), 5000, 0, H);
         std::vector<Vertex> many;
         for (int i = 0; i < 3000; ++i) {
           const std::vector<Vertex> quad =
               triangles(Quad{static_cast<float>(i % 150), static_cast<float>(i % 230), 6, 6});
           many.insert(many.end(), quad.begin(), quad.end());
         }
         b.drawTriangles(p.art.get(), true, many.data(), static_cast<int>(many.size()));
       }},
      {"nothing recorded", [](SoftwareRenderBackend&, const Pictures&) {}},
  };
  return all;
}

std::string drawn(SoftwareRenderBackend& b, const Case& c, const Pictures& p) {
  b.beginFrame(Color4B(9, 8, 7, 255));
  c.record(b, p);
  b.endFrame();
  return frameBytes(b);
}

class StreamedFrameTest : public DrawingTest {};

TEST_F(StreamedFrameTest, EveryFrameAfterEveryOtherComesOutAsOneThreadDrawsIt) {
  const Pictures p;
  auto alone = SoftwareRenderBackend::create(W, H);
  ASSERT_NE(alone, nullptr);
  alone->setDrawingThreads(1);
  std::vector<std::string> expected;
  for (const Case& c : cases()) expected.push_back(drawn(*alone, c, p));

  for (int threads : {2, 3, 8}) {
    auto streamed = SoftwareRenderBackend::create(W, H);
    ASSERT_NE(streamed, nullptr);
    streamed->setDrawingThreads(threads);
    // Each frame after each other one (and after itself), so that every plan a frame can be
    // cut by meets it.
    for (size_t before = 0; before < cases().size(); ++before) {
      for (size_t frame = 0; frame < cases().size(); ++frame) {
        SCOPED_TRACE(std::to_string(threads) + " threads: " + cases()[frame].name + " after " +
                     cases()[before].name);
        drawn(*streamed, cases()[before], p);
        EXPECT_TRUE(drawn(*streamed, cases()[frame], p) == expected[frame]);
        EXPECT_EQ(streamed->getThreadsInUse(), threads);
      }
    }
  }
}

// A frame begun and not ended, read or saved in the middle, or left when the backend goes: the
// drawing threads are done with it first, and the next frame is whole.
TEST_F(StreamedFrameTest, AFrameLeftUnfinishedIsDoneWithFirst) {
  const Pictures p;
  auto alone = SoftwareRenderBackend::create(W, H);
  ASSERT_NE(alone, nullptr);
  alone->setDrawingThreads(1);
  const Case& late = cases()[2];
  const std::string expected = drawn(*alone, late, p);

  auto streamed = SoftwareRenderBackend::create(W, H);
  ASSERT_NE(streamed, nullptr);
  streamed->setDrawingThreads(4);
  streamed->beginFrame(Color4B(1, 2, 3, 255));
  crowd(*streamed, p.art.get(), 200, 0, H);
  (void)streamed->readPixel(5, 5);
  crowd(*streamed, p.art.get(), 200, 0, H);
  EXPECT_TRUE(drawn(*streamed, late, p) == expected);

  streamed->beginFrame(Color4B(1, 2, 3, 255));
  crowd(*streamed, p.art.get(), 200, 0, H);
  streamed->setDrawingThreads(3);
  EXPECT_TRUE(drawn(*streamed, late, p) == expected);

  streamed->beginFrame(Color4B(1, 2, 3, 255));
  crowd(*streamed, p.art.get(), 200, 0, H);
  streamed.reset();
}

}  // namespace
