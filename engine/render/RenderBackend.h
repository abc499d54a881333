// The drawing interface under the Renderer: coloured, textured triangles in framebuffer pixels
// (origin top-left, y down), batched by texture, with an optional scissor rectangle. Three
// implementations: SoftwareRenderBackend (the engine's rasterizer on an offscreen frame, headless,
// saves PNGs), WindowRenderBackend (a window on SDL's GPU renderer) and
// SoftwareWindowRenderBackend (a window drawn by the rasterizer); createWindowBackend picks one of
// the last two for a window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

class Texture;

// Layout-compatible with SDL_Vertex.
struct Vertex {
  float x, y;
  Color4B color;
  float u, v;
};

struct PixelRect {
  int x, y, w, h;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual const char* getName() const = 0;
  // Framebuffer size in pixels.
  virtual Size getPixelSize() const = 0;
  virtual void beginFrame(const Color4B& clearColor) = 0;
  // Triangles as vertex triples, sampled nearest-neighbour or not; a null texture draws the
  // vertex colours alone (the first vertex's colour for each triangle).
  virtual void drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                             int vertexCount) = 0;
  // Restricts drawing to the rectangle; nullptr lifts the restriction.
  virtual void setClip(const PixelRect* rect) = 0;
  // Flushes what is batched; the finished frame can then be read or saved.
  virtual void endFrame() = 0;
  // Shows the finished frame (windows only).
  virtual void present() {}
  // Saves the finished frame as a PNG file; false (and a log line) on failure.
  virtual bool saveFrame(const std::string& path) = 0;
  // Colour of one pixel of the last finished frame (tests).
  virtual Color4B readPixel(int x, int y) = 0;
  // The target (a window) took a new size: the framebuffer follows it.
  virtual void targetResized() {}
  // Before a frame: the design area (its size in design points) is shown at the viewport of the
  // target. A backend may then draw the design area alone at its own size, one pixel a point,
  // and scale it into the viewport when shown; getPixelSize tells which.
  virtual void setDrawingArea(const Size& design, const PixelRect& viewport) {}
  // Number of batches (draw calls) in the last frame.
  virtual int getLastBatchCount() const = 0;
};

}  // namespace eng
