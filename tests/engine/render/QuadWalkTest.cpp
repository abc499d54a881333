#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/QuadWalk.h"
#include "engine/render/internal/TriangleWalk.h"

namespace {

using eng::QuadWalk;
using eng::SpanSource;
using eng::TriangleWalk;
using eng::Vertex;

// One run as the rasterizer hands it to the span loop.
struct SpanRun {
  int y;
  int64_t first, last, fu, fv;
  SpanSource source;

  bool operator==(const SpanRun& o) const {
    const SpanSource &a = source, &b = o.source;
    return y == o.y && first == o.first && last == o.last && fu == o.fu && fv == o.fv &&
           a.pixels == b.pixels && a.pitch == b.pitch && a.width == b.width &&
           a.height == b.height && a.du == b.du && a.dv == b.dv && a.color == b.color &&
           a.nearest == b.nearest;
  }
};

std::ostream& operator<<(std::ostream& out, const SpanRun& r) {
  return out << "row " << r.y << " [" << r.first << ", " << r.last << "] at (" << r.fu << ", "
             << r.fv << ") step (" << r.source.du << ", " << r.source.dv << ")"
             << (r.source.nearest ? " nearest" : " smooth");
}

// The runs of rows top..bottom as the two triangles give them, walked side by side: on a row
// where both have a run and the runs touch, one run read from the left one's mapping, else each
// triangle's own.
std::vector<SpanRun> pairRuns(const SDL_Surface* texture, bool nearest, const eng::PixelRect& clip,
                              const Vertex* v, int top, int bottom) {
  TriangleWalk pair[2];
  bool live[2] = {pair[0].setUp(texture, nearest, clip, v[0], v[1], v[2]),
                  pair[1].setUp(texture, nearest, clip, v[3], v[4], v[5])};
  std::vector<SpanRun> runs;
  for (int k = 0; k < 2; ++k)
    if (live[k]) pair[k].skipTo(top);
  for (int y = top; y <= bottom; ++y) {
    SpanRun row[2];
    bool has[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
      if (!live[k] || y < pair[k].getTop() || y > pair[k].getBottom()) continue;
      has[k] = pair[k].span(row[k].first, row[k].last, row[k].fu, row[k].fv);
      row[k].y = y;
      row[k].source = pair[k].getSource();
      pair[k].nextRow();
    }
    if (has[0] && has[1]) {
      const int left = row[0].first <= row[1].first ? 0 : 1;
      if (row[left].last + 1 == row[1 - left].first) {
        SpanRun merged = row[left];
        merged.last = row[1 - left].last;
        runs.push_back(merged);
        continue;
      }
    }
    for (int k = 0; k < 2; ++k)
      if (has[k]) runs.push_back(row[k]);
  }
  return runs;
}

std::vector<SpanRun> quadRuns(QuadWalk& quad, int top, int bottom) {
  std::vector<SpanRun> runs;
  const int from = std::max(top, quad.getTop()), to = std::min(bottom, quad.getBottom());
  if (from > to) return runs;
  quad.skipTo(from);
  // In batches of uneven lengths, as a drawing thread may take them.
  std::vector<QuadWalk::RowStart> starts(static_cast<size_t>(to - from + 1));
  for (int y = from, batch = 1; y <= to; y += batch, batch = batch % 5 + 1) {
    batch = std::min(batch, to - y + 1);
    quad.walkRows(batch, &starts[static_cast<size_t>(y - from)]);
  }
  for (int y = from; y <= to; ++y) {
    const QuadWalk::RowStart& start = starts[static_cast<size_t>(y - from)];
    runs.push_back(SpanRun{y, quad.getFirst(), quad.getLast(), start.fu, start.fv, *start.source});
  }
  return runs;
}

eng::RefPtr<eng::Texture> plainPicture(int w, int h) {
  return eng::RefPtr<eng::Texture>(eng::Texture::createSolid(w, h, eng::Color4B(9, 99, 199, 200)));
}

// The six corners the Renderer sends for a sprite: its rectangle of the picture (flipped or
// not) on a quad scaled, placed and turned by quarter turns in the frame.
struct Sprite {
  float x, y;        // frame position of the quad's origin
  float sx, sy;      // scales, negative to mirror
  float w, h;        // quad size in points
  int quarterTurns;  // 0..3
  float u0, v0, u1, v1;
  eng::Color4B color;
};

std::vector<Vertex> corners(const Sprite& s) {
  auto at = [&](float px, float py) {
    float fx = px * s.sx, fy = py * s.sy;
    for (int k = 0; k < s.quarterTurns; ++k) {
      const float turned = -fy;
      fy = fx;
      fx = turned;
    }
    return std::pair<float, float>(s.x + fx, s.y + fy);
  };
  const auto bl = at(0, s.h), br = at(s.w, s.h), tl = at(0, 0), tr = at(s.w, 0);
  const Vertex vbl{bl.first, bl.second, s.color, s.u0, s.v1};
  const Vertex vbr{br.first, br.second, s.color, s.u1, s.v1};
  const Vertex vtl{tl.first, tl.second, s.color, s.u0, s.v0};
  const Vertex vtr{tr.first, tr.second, s.color, s.u1, s.v0};
  return {vbl, vbr, vtl, vbr, vtr, vtl};
}

class QuadWalkTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }
};

// Thousands of sprites on the frame's rows and columns, at any fraction of a pixel (halves and
// pixel centres among them), magnified and shrunk, mirrored, flipped in the picture, turned by
// quarter turns, cut by clips, and entered part way down as a band below the first one does:
// every row reads what the triangle pair reads, from the same pixel to the same pixel.
TEST_F(QuadWalkTest, RunsAreThoseOfTheTrianglePair) {
  auto small = plainPicture(8, 8), odd = plainPicture(37, 23), wide = plainPicture(300, 5);
  eng::Texture* pictures[] = {small.get(), odd.get(), wide.get(), nullptr};
  std::mt19937 random(28);
  auto uniform = [&](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const float fractions[] = {0, 0.5f, 0.25f, 1.0f / 256, 127.0f / 256, 129.0f / 256, 0.999f};
  int taken = 0, sprites = 0;
  for (int i = 0; i < 20000; ++i) {
    Sprite s;
    s.x = static_cast<float>(pick(200) - 20) + fractions[pick(7)];
    s.y = static_cast<float>(pick(200) - 20) + fractions[pick(7)];
    if (pick(4) == 0) s.x = uniform(-30, 230);
    if (pick(4) == 0) s.y = uniform(-30, 230);
    s.w = static_cast<float>(1 + pick(40));
    s.h = static_cast<float>(1 + pick(40));
    const float scales[] = {1, 4, 0.903f, 2.6f, 0.5f, 1.6875f};
    s.sx = scales[pick(6)] * (pick(5) == 0 ? -1.0f : 1.0f);
    s.sy = pick(3) == 0 ? s.sx : scales[pick(6)];
    s.quarterTurns = pick(6) < 4 ? 0 : pick(4);
    s.u0 = pick(2) ? 0 : uniform(0, 0.5f);
    s.v0 = pick(2) ? 0 : uniform(0, 0.5f);
    s.u1 = pick(2) ? 1 : uniform(0.5f, 1);
    s.v1 = pick(2) ? 1 : uniform(0.5f, 1);
    if (pick(4) == 0) std::swap(s.u0, s.u1);
    if (pick(4) == 0) std::swap(s.v0, s.v1);
    s.color = pick(3) ? eng::Color4B::WHITE : eng::Color4B(255, 128, 64, 200);
    eng::PixelRect clip{0, 0, 200, 200};
    if (pick(4) == 0) clip = eng::PixelRect{pick(100), pick(100), pick(120), pick(120)};
    const eng::Texture* chosen = pictures[pick(4)];
    const SDL_Surface* texture = chosen ? chosen->getSurface() : nullptr;
    const bool nearest = pick(2) == 0;
    const std::vector<Vertex> v = corners(s);
    const int top = pick(3) == 0 ? static_cast<int>(s.y) + pick(20) - 5 : 0;
    const int bottom = pick(3) == 0 ? top + pick(30) : 199;

    QuadWalk quad;
    if (!quad.setUp(texture, nearest, clip, v.data())) continue;
    ++taken;
    if (s.quarterTurns == 0) ++sprites;
    std::ostringstream trace;
    trace << "sprite " << i << " at " << s.x << ", " << s.y << " scaled " << s.sx << ", " << s.sy
          << " size " << s.w << " x " << s.h << " turns " << s.quarterTurns;
    SCOPED_TRACE(trace.str());
    const std::vector<SpanRun> expected = pairRuns(texture, nearest, clip, v.data(), top, bottom);
    const std::vector<SpanRun> got = quadRuns(quad, top, bottom);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], expected[k]);
  }
  // Most are drawn by the quad path at all; else the comparison would prove little.
  EXPECT_GT(sprites, 10000);
  EXPECT_GT(taken, sprites);
}

// What is not a rectangle on the frame's rows and columns is left to the triangle walk.
TEST_F(QuadWalkTest, TurnedAndMisshapenQuadsAreRefused) {
  auto picture = plainPicture(8, 8);
  Sprite base{10.25f, 20.5f, 4, 4, 8, 8, 0, 0, 0, 1, 1, eng::Color4B::WHITE};
  const eng::PixelRect clip{0, 0, 100, 100};
  QuadWalk quad;
  std::vector<Vertex> v = corners(base);
  EXPECT_TRUE(quad.setUp(picture->getSurface(), true, clip, v.data()));

  struct Case {
    const char* name;
    std::function<void(std::vector<Vertex>&)> spoil;
  } cases[] = {
      {"turned a little",
       [&](std::vector<Vertex>& q) {
         const float c = std::cos(0.05f), s = std::sin(0.05f);
         for (Vertex& p : q) {
           const float x = p.x - 40, y = p.y - 40;
           p.x = 40 + x * c - y * s;
           p.y = 40 + x * s + y * c;
         }
       }},
      {"sheared",  // the top edge moved right
       [](std::vector<Vertex>& q) {
         for (int k : {2, 4, 5}) q[k].x += 3;
       }},
      {"second triangle apart", [](std::vector<Vertex>& q) { q[4].x += 5; }},
      {"corners of two colours", [](std::vector<Vertex>& q) { q[4].color = eng::Color4B::BLACK; }},
      {"no width", [](std::vector<Vertex>& q) { q[1].x = q[3].x = q[4].x = q[0].x; }},
      {"far away", [](std::vector<Vertex>& q) { q[0].x = 1e9f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vertex> spoilt = corners(base);
    c.spoil(spoilt);
    EXPECT_FALSE(quad.setUp(picture->getSurface(), true, clip, spoilt.data()));
  }
}

}  // namespace
