// The window backend without a GPU: frames are drawn by the engine's own software rasterizer
// (exactly as headless frames are) and copied to the window's surface when shown. Owns the
// offscreen frame; the window belongs to the caller and outlives the backend.
#pragma once

#include <memory>
#include <string>

#include "engine/render/internal/SoftwareRenderBackend.h"

struct SDL_Window;

namespace eng {

class SoftwareWindowRenderBackend : public RenderBackend {
 public:
  // nullptr (and a log line) when no frame can be made.
  static std::unique_ptr<SoftwareWindowRenderBackend> create(SDL_Window* window);
  ~SoftwareWindowRenderBackend() override;

  const char* getName() const override { return "window-software"; }
  Size getPixelSize() const override { return frame->getPixelSize(); }
  void beginFrame(const Color4B& clearColor) override { frame->beginFrame(clearColor); }
  void drawTriangles(Texture* texture, bool nearest, const Vertex* vertices,
                     int vertexCount) override;
  void setClip(const PixelRect* rect) override { frame->setClip(rect); }
  void endFrame() override { frame->endFrame(); }
  void present() override;
  bool saveFrame(const std::string& path) override { return frame->saveFrame(path); }
  Color4B readPixel(int x, int y) override { return frame->readPixel(x, y); }
  // A new frame of the window's new size (the old one's drawing settings kept).
  void targetResized() override;
  int getLastBatchCount() const override { return frame->getLastBatchCount(); }

 private:
  SoftwareWindowRenderBackend() = default;
  SDL_Window* window = nullptr;
  std::unique_ptr<SoftwareRenderBackend> frame;
};

}  // namespace eng
