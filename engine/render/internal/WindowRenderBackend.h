// The window backend on a GPU: a window drawn by SDL's GPU renderer, batched by texture. Owns
// the renderer; the window belongs to the caller and outlives the backend.
#pragma once

#include <memory>
#include <string>

#include "engine/render/internal/SdlRenderBackend.h"

struct SDL_Window;

namespace eng {

class WindowRenderBackend : public SdlRenderBackend {
 public:
  // Takes the renderer made for the window.
  static std::unique_ptr<WindowRenderBackend> create(SDL_Window* window, SDL_Renderer* renderer);
  ~WindowRenderBackend() override;

  const char* getName() const override { return "window-gpu"; }
  Size getPixelSize() const override;
  void endFrame() override;
  void present() override;
  bool saveFrame(const std::string& path) override;
  Color4B readPixel(int x, int y) override;

 private:
  WindowRenderBackend() = default;
  SDL_Window* window = nullptr;
};

}  // namespace eng
