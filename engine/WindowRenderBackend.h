// The window backend: a real SDL window drawn by the GPU renderer where there is one, else by
// SDL's software renderer. Owns the window.
#pragma once

#include <memory>
#include <string>

#include "engine/ContextAttributes.h"
#include "engine/SdlRenderBackend.h"

struct SDL_Window;

namespace eng {

class WindowRenderBackend : public SdlRenderBackend {
 public:
  // nullptr (and a log line) when no window can be opened (no display).
  // The context attributes are asked of the drawing context before the window exists.
  static std::unique_ptr<WindowRenderBackend> create(const std::string& title, int width,
                                                     int height,
                                                     const ContextAttributes& attributes);
  ~WindowRenderBackend() override;

  const char* getName() const override {
    return acceleratedRenderer ? "window-gpu" : "window-software";
  }
  Size getPixelSize() const override;
  void endFrame() override;
  void present() override;
  bool saveFrame(const std::string& path) override;
  Color4B readPixel(int x, int y) override;
  void setTitle(const std::string& title);
  bool isAccelerated() const { return acceleratedRenderer; }

 private:
  WindowRenderBackend() = default;
  SDL_Window* window = nullptr;
  bool acceleratedRenderer = false;
};

}  // namespace eng
