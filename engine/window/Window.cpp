#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowBackend.h"

namespace eng {

std::unique_ptr<Window> Window::open(const std::string& title, const Size& size,
                                     const ContextAttributes& attributes,
                                     RendererChoice rendererChoice) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    logAt(LogLevel::Warning, "engine", "no window: the video system is not started");
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
  int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  // A portrait frame taller than the desktop is shrunk to fit, keeping its shape. Window
  // coordinates equal frame pixels (no high-DPI doubling), so touches map one to one.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    double fit = std::min(0.95 * usable.w / width, 0.95 * usable.h / height);
    int fittedW = std::max(1, static_cast<int>(width * fit));
    int fittedH = std::max(1, static_cast<int>(height * fit));
    logf("engine", "window of %d x %d shrunk to %d x %d to fit the display", width, height, fittedW,
         fittedH);
    width = fittedW;
    height = fittedH;
  }
  // Resizable: a new size scales the frame to fit (see Director::frameResized).
  SDL_Window* made = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!made) {
    logAt(LogLevel::Warning, "engine", "window not created: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<RenderBackend> backend = createWindowBackend(made, rendererChoice);
  if (!backend) {
    SDL_DestroyWindow(made);
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->window = made;
  window->renderer = std::make_unique<Renderer>(std::move(backend));
  return window;
}

Window::~Window() {
  renderer.reset();  // the backend draws into the window: it goes first
  if (window) SDL_DestroyWindow(window);
}

Size Window::getFrameSize() const {
  // Window coordinates are frame pixels (no high-DPI doubling); the backend may draw a frame of
  // another size and scale it when shown.
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

void Window::present() {
  renderer->getBackend()->present();
}

void Window::setTitle(const std::string& text) {
  SDL_SetWindowTitle(window, text.c_str());
}

void Window::sizeChanged() {
  renderer->getBackend()->targetResized();
}

bool Window::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    windowedSize = Size(static_cast<float>(w), static_cast<float>(h));
  }
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logAt(LogLevel::Warning, "engine", "full screen not switched: %s", SDL_GetError());
    return false;
  }
  // Not every video driver gives the window its old size back by itself.
  if (full && windowedSize.width >= 1 && windowedSize.height >= 1) {
    SDL_SetWindowSize(window, static_cast<int>(windowedSize.width),
                      static_cast<int>(windowedSize.height));
  }
  logf("engine", full ? "window mode" : "full screen");
  return true;
}

unsigned int Window::getId() const {
  return SDL_GetWindowID(window);
}

}  // namespace eng
