// The window backend without a GPU: frames are drawn by the engine's own software rasterizer
// (exactly as headless frames are) and copied to the window's surface when shown. Where the
// window shows the design area at another scale, the frame is drawn at the design size (its
// pictures 1:1) and scaled once, as a whole, into the window between its bands: the cost follows
// the game's design, not the window. Owns the offscreen frame; the window belongs to the caller
// and outlives the backend.
#pragma once

#include <memory>
#include <string>

#include "engine/render/internal/SoftwareRenderBackend.h"

struct SDL_Surface;
struct SDL_Window;

namespace eng {

class SoftwareWindowRenderBackend : public RenderBackend {
 public:
  // nullptr (and a log line) when no frame can be made.
  static std::unique_ptr<SoftwareWindowRenderBackend> create(SDL_Window* window);
  ~SoftwareWindowRenderBackend() override;

  const char* getName() const override { return "window-software"; }
  // The frame drawn: the window's size, or the design size when it is scaled when shown.
  Size getPixelSize() const override { return frame->getPixelSize(); }
  void setDrawingArea(const Size& design, const PixelRect& viewport) override;
  void beginFrame(const Color4B& clearColor) override;
  void drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                     int vertexCount) override;
  void setClip(const PixelRect* rect) override { frame->setClip(rect); }
  void endFrame() override { frame->endFrame(); }
  void present() override;
  bool saveFrame(const std::string& path) override { return frame->saveFrame(path); }
  Color4B readPixel(int x, int y) override { return frame->readPixel(x, y); }
  // The window took a new size: the frame follows at the next drawing area.
  void targetResized() override;
  int getLastBatchCount() const override { return frame->getLastBatchCount(); }

 private:
  SoftwareWindowRenderBackend() = default;
  // A frame of that size in place of the current one (its drawing settings kept); false when
  // refused.
  bool useFrameOf(int width, int height);
  bool isScaled() const;
  void stretchWithSdl(SDL_Surface* drawn, SDL_Surface* target);

  SDL_Window* window = nullptr;
  std::unique_ptr<SoftwareRenderBackend> frame;
  // Where the scaled frame goes in the window, and the colour of the bands around it.
  PixelRect viewport{0, 0, 0, 0};
  Color4B bandColour = Color4B(0, 0, 0, 255);
  // The frame scaled to the viewport's size, for a window surface of another pixel format.
  SDL_Surface* scaled = nullptr;
};

}  // namespace eng
