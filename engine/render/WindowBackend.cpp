/*
 * Chooses between SDL's accelerated renderer and the engine's software rasterizer for a window.
 * The accelerated renderer is created first, because the GL renderer string can only be read from
 * a live context. That string then decides whether an automatic choice keeps the renderer or falls
 * back to software.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/internal/SoftwareWindowRenderBackend.h"
#include "engine/render/internal/WindowRenderBackend.h"

namespace eng {

namespace {

constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER

// The GL renderer string of the renderer's context, or "" when it has none (not a GL renderer).
std::string glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters accepts every SDL driver whose name starts with "opengl", such as
  // "opengles2".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return "";
  const unsigned char* text = getString(kGlRenderer);
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::unique_ptr<RenderBackend> software(SDL_Window* window, const char* why) {
  logf("engine", "renderer: software (%s)", why);
  std::unique_ptr<RenderBackend> backend = SoftwareWindowRenderBackend::create(window);
  return backend;
}

}  // namespace

bool parseRendererChoice(const std::string& text, RendererChoice& choice) {
  if (text == "auto") {
    choice = RendererChoice::Auto;
  } else if (text == "gpu") {
    choice = RendererChoice::Gpu;
  } else if (text == "software") {
    choice = RendererChoice::Software;
  } else {
    // The output is left untouched here, so a default set by the caller survives unknown text.
    return false;
  }
  return true;
}

bool isSoftwareGl(const std::string& glRenderer) {
  std::string lower = glRenderer;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

std::unique_ptr<RenderBackend> createWindowBackend(SDL_Window* window, RendererChoice choice) {
  if (!window) return nullptr;
  if (choice == RendererChoice::Software) return software(window, "asked for");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    // The message is copied at once, since later SDL calls may overwrite the error buffer.
    const std::string why = std::string("no GPU renderer: ") + SDL_GetError();
    return software(window, why.c_str());
  }
  const std::string gl = glRendererOf(renderer);
  // An explicit Gpu choice keeps even a GL drawn by the CPU. Renderers that are not GL give an
  // empty string, which matches no name in the list, so they are kept too.
  if (choice == RendererChoice::Auto && isSoftwareGl(gl)) {
    // SDL allows one renderer per window, so this one goes before the software backend gets the
    // window.
    SDL_DestroyRenderer(renderer);
    const std::string why = "the only GL here is " + gl + ", drawn by the CPU";
    return software(window, why.c_str());
  }
  SDL_RendererInfo info;
  const char* name = SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
  logf("engine", "renderer: gpu (%s%s%s)", name, gl.empty() ? "" : ", ", gl.c_str());
  return WindowRenderBackend::create(window, renderer);
}

}  // namespace eng
