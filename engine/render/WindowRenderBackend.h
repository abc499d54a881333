// The window backend: a real SDL window drawn by SDL's GPU renderer, batched by texture. Where
// there is no GPU, create() hands back a SoftwareWindowRenderBackend for the same window. Owns
// the window.
#pragma once

#include <memory>
#include <string>

#include "engine/render/ContextAttributes.h"
#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;

namespace eng {

class WindowRenderBackend : public SdlRenderBackend {
 public:
  // nullptr (and a log line) when no window can be opened (no display). The context attributes
  // are asked of the drawing context before the window exists.
  static std::unique_ptr<RenderBackend> create(const std::string& title, int width, int height,
                                               const ContextAttributes& attributes);
  ~WindowRenderBackend() override;

  const char* getName() const override { return "window-gpu"; }
  Size getPixelSize() const override;
  void endFrame() override;
  void present() override;
  bool saveFrame(const std::string& path) override;
  Color4B readPixel(int x, int y) override;
  void setTitle(const std::string& title) override;

 private:
  WindowRenderBackend() = default;
  SDL_Window* window = nullptr;
};

}  // namespace eng
