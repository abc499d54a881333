// Turns node drawing into backend triangles: maps design points (y up) to framebuffer pixels
// through the view transform of the design resolution, and keeps the stack of clip rectangles.
// Owned by the view it draws; nodes receive it in visit and draw.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class Texture;

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  ~Renderer();

  RenderBackend* getBackend() const { return backend.get(); }
  // Design space to framebuffer pixels (includes the y flip).
  void setViewTransform(const AffineTransform& transform) { view = transform; }
  const AffineTransform& getViewTransform() const { return view; }

  void beginFrame(const Color4B& clearColor);
  void endFrame();

  // Draws texRect (texture pixels, origin top-left) of the texture onto quad (node space),
  // mapped by toWorld. A null texture draws a solid quad in the colour.
  void drawQuad(Texture* texture, const Rect& texRect, const Rect& quad,
                const AffineTransform& toWorld, const Color4B& color, bool flipX = false,
                bool flipY = false);
  void drawSolidRect(const Rect& quad, const AffineTransform& toWorld, const Color4B& color);

  // The part of the frame the design area is drawn in; outside it (the bands left where the
  // frame's shape differs from the design's) nothing is drawn but the clear colour. nullptr: the
  // whole frame.
  void setViewport(const PixelRect* rect);

  // Nested clipping: the effective clip is the intersection with the enclosing one (and the
  // viewport).
  void pushClip(const Rect& worldRect);
  void popClip();

 private:
  void applyClip();

  std::unique_ptr<RenderBackend> backend;
  AffineTransform view;
  bool hasViewport = false;
  PixelRect viewport{0, 0, 0, 0};
  std::vector<PixelRect> clips;
};

}  // namespace eng
