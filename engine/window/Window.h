// The desktop window the game is shown in: an SDL window with the renderer that draws it, its
// title, its size and full screen. A view for the Director (see View). Owns the SDL window and
// its render backend; lives inside an SdlSession with video started.
#pragma once

#include <memory>
#include <string>

#include "engine/render/ContextAttributes.h"
#include "engine/render/View.h"
#include "engine/render/WindowBackend.h"

struct SDL_Window;

namespace eng {

class Window : public View {
 public:
  // Opens a resizable window of that size (shrunk to fit a smaller display, keeping its shape);
  // nullptr (and a log line) when none can be opened. The context attributes are asked of the
  // drawing context before the window exists.
  static std::unique_ptr<Window> open(const std::string& title, const Size& size,
                                      const ContextAttributes& attributes,
                                      RendererChoice renderer = RendererChoice::Auto);
  ~Window() override;

  Size getFrameSize() const override;
  Renderer& getRenderer() override { return *renderer; }
  void present() override;

  void setTitle(const std::string& title);
  // The window took a new size: the frame follows it.
  void sizeChanged();
  // Full screen at the desktop's size, or back to a window of the size it had before; false
  // when the display refused.
  bool toggleFullscreen();
  // SDL's id of the window, to match its events.
  unsigned int getId() const;

 private:
  Window() = default;
  SDL_Window* window = nullptr;
  Size windowedSize;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace eng
