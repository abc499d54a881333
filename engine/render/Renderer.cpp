/*
 * Turns each rectangle into six vertices in framebuffer pixels and passes them straight to the
 * backend, which does any batching. Clips are kept here as a stack of pixel rectangles, each
 * already cut to the one around it, so the backend needs only the top one. With an empty stack the
 * viewport takes its place, and without a viewport the whole frame is open.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

Renderer::Renderer(std::unique_ptr<RenderBackend> value) : backend(std::move(value)) {}

Renderer::~Renderer() = default;

void Renderer::beginFrame(const Color4B& clearColor) {
  clips.clear();
  backend->setClip(nullptr);
  backend->beginFrame(clearColor);
  // The viewport outlasts a frame, the clips do not. It is set again only now because a backend's
  // beginFrame may lift the clip.
  applyClip();
}

void Renderer::setViewport(const PixelRect* rect) {
  hasViewport = rect != nullptr;
  if (rect) viewport = *rect;
  applyClip();
}

void Renderer::endFrame() {
  clips.clear();
  backend->setClip(nullptr);
  backend->endFrame();
}

void Renderer::drawQuad(Texture* texture, const Rect& texRect, const Rect& quad,
                        const AffineTransform& toWorld, const Color4B& color, bool flipX,
                        bool flipY) {
  AffineTransform toPixels = view.concat(toWorld);
  Vec2 bl = toPixels.apply(Vec2(quad.getMinX(), quad.getMinY()));
  Vec2 br = toPixels.apply(Vec2(quad.getMaxX(), quad.getMinY()));
  Vec2 tl = toPixels.apply(Vec2(quad.getMinX(), quad.getMaxY()));
  Vec2 tr = toPixels.apply(Vec2(quad.getMaxX(), quad.getMaxY()));
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  // Without a texture, or with one of no size, the coordinates stay 0 and nothing is divided by
  // zero.
  if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
    float w = static_cast<float>(texture->getPixelsWide());
    float h = static_cast<float>(texture->getPixelsHigh());
    u0 = texRect.getMinX() / w;
    u1 = texRect.getMaxX() / w;
    // Texture rows run downwards: the quad's top edge shows the rectangle's first row.
    v0 = texRect.getMinY() / h;
    v1 = texRect.getMaxY() / h;
  }
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // The order matters: triangles (a, b, c) and (b, d, c), with the shared corners repeated
  // exactly, are what QuadWalk::isQuad looks for. Any other order would send the software
  // rasterizer down its slower path of separate triangles.
  Vertex v[6] = {
      {bl.x, bl.y, color, u0, v1}, {br.x, br.y, color, u1, v1}, {tl.x, tl.y, color, u0, v0},
      {br.x, br.y, color, u1, v1}, {tr.x, tr.y, color, u1, v0}, {tl.x, tl.y, color, u0, v0},
  };
  bool nearest = false;
  if (texture) {
    TextureFilter filter = texture->getFilter();
    if (filter == TextureFilter::Auto) {
      // Magnification: frame pixels per texel along both edges of the quad.
      float texW = std::fabs(texRect.size.width), texH = std::fabs(texRect.size.height);
      float across = (br - bl).length(), up = (tl - bl).length();
      // Both edges must reach twice the texel count: 16 x 16 texels on 32 x 32 pixels read
      // nearest, on 40 x 24 they are smoothed, since 24 < 32.
      nearest = texW > 0 && texH > 0 && across >= 2 * texW && up >= 2 * texH;
      // One frame pixel a texel on whole-pixel corners: smoothing would blend nothing.
      nearest = nearest || (across == texW && up == texH && bl.y == br.y && bl.x == tl.x &&
                            bl.x == std::floor(bl.x) && tl.y == std::floor(tl.y));
    } else {
      nearest = filter == TextureFilter::Nearest;
    }
  }
  backend->drawTriangles(texture, nearest, v, 6);
}

void Renderer::drawSolidRect(const Rect& quad, const AffineTransform& toWorld,
                             const Color4B& color) {
  drawQuad(nullptr, Rect::ZERO, quad, toWorld, color);
}

void Renderer::pushClip(const Rect& worldRect) {
  Rect px = view.apply(worldRect);
  // A clip made of NaN or of absurd sizes shows nothing rather than overflowing.
  const float limit = 1.0e6f;
  if (!(std::fabs(px.getMinX()) < limit && std::fabs(px.getMaxX()) < limit &&
        std::fabs(px.getMinY()) < limit && std::fabs(px.getMaxY()) < limit))
    px = Rect::ZERO;
  int x0 = static_cast<int>(std::lround(px.getMinX()));
  int y0 = static_cast<int>(std::lround(px.getMinY()));
  int x1 = static_cast<int>(std::lround(px.getMaxX()));
  int y1 = static_cast<int>(std::lround(px.getMaxY()));
  if (!clips.empty() || hasViewport) {
    const PixelRect& outer = clips.empty() ? viewport : clips.back();
    x0 = std::max(x0, outer.x);
    y0 = std::max(y0, outer.y);
    x1 = std::min(x1, outer.x + outer.w);
    y1 = std::min(y1, outer.y + outer.h);
  }
  // With a viewport from x 10 to 110, a clip from 90 to 150 is kept as x 90, width 20. A clip
  // wholly outside gets size 0 but is still pushed, so that each popClip removes the entry of its
  // own pushClip.
  clips.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void Renderer::popClip() {
  if (!clips.empty()) clips.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (!clips.empty()) {
    backend->setClip(&clips.back());
  } else {
    backend->setClip(hasViewport ? &viewport : nullptr);
  }
}

}  // namespace eng
