// What the rasterizer's tests share: pictures made texel by texel, the Renderer's quads, a frame's
// bytes, and the blending and tinting a pixel should come out with.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/SoftwareRenderBackend.h"

namespace drawing {

using eng::Color4B;
using eng::SoftwareRenderBackend;
using eng::Texture;
using eng::Vertex;

// A picture made texel by texel (x right, y down).
inline eng::RefPtr<Texture> picture(int w, int h, const std::function<Color4B(int, int)>& texel) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const Color4B c = texel(x, y);
      const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
      std::memcpy(row + x * 4, bytes, 4);
    }
  }
  return eng::RefPtr<Texture>(Texture::createFromSurface(s));
}

// The two triangles the Renderer sends for a quad, in frame pixels (y down), turned by `turn`
// radians about its centre. The whole picture is mapped unless a texture rectangle is given.
struct Quad {
  float x, y, w, h;
  float turn = 0;
  Color4B color = Color4B::WHITE;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

inline std::vector<Vertex> triangles(const Quad& q) {
  const float cx = q.x + q.w / 2, cy = q.y + q.h / 2;
  const float c = std::cos(q.turn), s = std::sin(q.turn);
  auto corner = [&](float px, float py, float u, float v) {
    const float dx = px - cx, dy = py - cy;
    return Vertex{cx + dx * c - dy * s, cy + dx * s + dy * c, q.color, u, v};
  };
  const Vertex bl = corner(q.x, q.y + q.h, q.u0, q.v1);
  const Vertex br = corner(q.x + q.w, q.y + q.h, q.u1, q.v1);
  const Vertex tl = corner(q.x, q.y, q.u0, q.v0);
  const Vertex tr = corner(q.x + q.w, q.y, q.u1, q.v0);
  return {bl, br, tl, br, tr, tl};
}

inline void draw(SoftwareRenderBackend& backend, Texture* texture, bool nearest, const Quad& q) {
  const std::vector<Vertex> v = triangles(q);
  backend.drawTriangles(texture, nearest, v.data(), static_cast<int>(v.size()));
}

inline std::string frameBytes(SoftwareRenderBackend& backend) {
  const SDL_Surface* s = backend.getSurface();
  return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
}

// Straight alpha over a destination, rounded as SDL's blending rounds.
inline Color4B blendOver(Color4B src, Color4B dst) {
  const int a = src.a, inv = 255 - a;
  auto mix = [&](int s, int d) { return static_cast<uint8_t>((s * a + d * inv + 127) / 255); };
  return Color4B(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
                 static_cast<uint8_t>(a + (dst.a * inv + 127) / 255));
}

inline Color4B tint(Color4B texel, Color4B by) {
  return Color4B(texel.r * by.r / 255, texel.g * by.g / 255, texel.b * by.b / 255,
                 texel.a * by.a / 255);
}

// Pictures are autoreleased: each test ends by letting them go.
class DrawingTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }
};

}  // namespace drawing
