/*
 * Shows a CPU-drawn frame in an SDL window. Triangles go to an inner off-screen backend, and
 * present() then copies its surface to the window surface, or scales it into the viewport and
 * fills the rest with the clear colour. setDrawingArea() and targetResized() set the viewport and
 * the frame size together. Either may replace the frame, which drops the pixels drawn so far, so
 * call them before beginFrame().
 */
#include "engine/render/internal/SoftwareWindowRenderBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<SoftwareWindowRenderBackend> SoftwareWindowRenderBackend::create(
    SDL_Window* window) {
  if (!window) return nullptr;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  std::unique_ptr<SoftwareRenderBackend> frame = SoftwareRenderBackend::create(w, h);
  if (!frame) {
    logAt(LogLevel::Warning, "engine", "no frame for the window");
    return nullptr;
  }
  // The frame is copied as it is, not blended over the window.
  SDL_SetSurfaceBlendMode(frame->getSurface(), SDL_BLENDMODE_NONE);
  std::unique_ptr<SoftwareWindowRenderBackend> backend(new SoftwareWindowRenderBackend());
  backend->window = window;
  backend->frame = std::move(frame);
  backend->viewport = PixelRect{0, 0, w, h};
  return backend;
}

// Only the scaling buffer is freed by hand. The window is not destroyed here, and its surface
// belongs to SDL.
SoftwareWindowRenderBackend::~SoftwareWindowRenderBackend() {
  if (scaled) SDL_FreeSurface(scaled);
}

// The new frame is made before the old one is let go, so a failure leaves a usable frame. Callers
// ignore the result, since present() stretches a frame whose size differs from the viewport.
bool SoftwareWindowRenderBackend::useFrameOf(int width, int height) {
  const SDL_Surface* current = frame->getSurface();
  if (width == current->w && height == current->h) return true;
  std::unique_ptr<SoftwareRenderBackend> resized = SoftwareRenderBackend::create(width, height);
  if (!resized) {
    logAt(LogLevel::Warning, "engine", "no frame of %d x %d for the window; keeping %d x %d", width,
          height, current->w, current->h);
    return false;
  }
  SDL_SetSurfaceBlendMode(resized->getSurface(), SDL_BLENDMODE_NONE);
  // Settings do not carry over to a new frame, so they are read from the old one before it is
  // replaced.
  resized->setDrawingThreads(frame->getDrawingThreads());
  frame = std::move(resized);
  return true;
}

void SoftwareWindowRenderBackend::setDrawingArea(const Size& design, const PixelRect& area) {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  if (windowW <= 0 || windowH <= 0) return;  // minimised: keep the last frame
  viewport = area;
  const int designW = static_cast<int>(std::lround(design.width));
  const int designH = static_cast<int>(std::lround(design.height));
  // At one frame pixel per design point the window is drawn directly, bands and all.
  if (designW < 1 || designH < 1 || (area.w == designW && area.h == designH)) {
    useFrameOf(windowW, windowH);
  } else {
    // A 320 x 180 design in a 1280 x 720 area is drawn as 57,600 pixels, and present() enlarges it
    // four times each way.
    useFrameOf(designW, designH);
  }
}

bool SoftwareWindowRenderBackend::isScaled() const {
  const SDL_Surface* drawn = frame->getSurface();
  return drawn->w != viewport.w || drawn->h != viewport.h;
}

void SoftwareWindowRenderBackend::beginFrame(const Color4B& clearColor) {
  // Kept because the bands are filled only in present().
  bandColour = clearColor;
  frame->beginFrame(clearColor);
}

void SoftwareWindowRenderBackend::drawTriangles(Texture* texture, bool nearest,
                                                const Vertex* vertices, int vertexCount) {
  frame->drawTriangles(texture, nearest, vertices, vertexCount);
}

void SoftwareWindowRenderBackend::present() {
  // Fetched anew for each frame, because SDL invalidates the window surface when the window is
  // resized.
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  SDL_Surface* drawn = frame->getSurface();
  if (!isScaled() || viewport.w < 1 || viewport.h < 1) {
    SDL_BlitSurface(drawn, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window);
    return;
  }
  // The bands: everything of the window outside the viewport.
  const Uint32 band = SDL_MapRGBA(target->format, bandColour.r, bandColour.g, bandColour.b, 255);
  // Top and bottom take the full width and the sides only the viewport's height, so none overlap.
  // A 1000 x 800 window with viewport {0, 100, 1000, 600} gets two bands of 1000 x 100; the sides
  // have no width and are skipped.
  const SDL_Rect bands[] = {
      {0, 0, target->w, viewport.y},
      {0, viewport.y + viewport.h, target->w, target->h - viewport.y - viewport.h},
      {0, viewport.y, viewport.x, viewport.h},
      {viewport.x + viewport.w, viewport.y, target->w - viewport.x - viewport.w, viewport.h},
  };
  for (const SDL_Rect& r : bands) {
    if (r.w > 0 && r.h > 0) SDL_FillRect(target, &r, band);
  }
  // A surface that needs locking before its pixels are touched takes SDL's path, as does one that
  // scaleInto() declines.
  const bool scaledHere = SDL_MUSTLOCK(target) == 0 && frame->scaleInto(target, viewport);
  if (!scaledHere) stretchWithSdl(drawn, target);
  SDL_UpdateWindowSurface(window);
}

// SDL's own smooth stretch, for a window surface of a pixel format of its own: it needs one format
// on both sides, so the frame is scaled first and then converted.
void SoftwareWindowRenderBackend::stretchWithSdl(SDL_Surface* drawn, SDL_Surface* target) {
  SDL_Rect into{viewport.x, viewport.y, viewport.w, viewport.h};
  // The buffer is kept between frames and remade only when the viewport's size changes.
  if (!scaled || scaled->w != viewport.w || scaled->h != viewport.h) {
    if (scaled) SDL_FreeSurface(scaled);
    scaled = SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, drawn->format->format);
    if (!scaled) return;
    SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_NONE);
  }
  SDL_SoftStretchLinear(drawn, nullptr, scaled, nullptr);
  SDL_BlitSurface(scaled, nullptr, target, &into);
}

// Resets the viewport to the whole window, so a drawing area set earlier has to be set again
// afterwards.
void SoftwareWindowRenderBackend::targetResized() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;
  viewport = PixelRect{0, 0, w, h};
  useFrameOf(w, h);
}

}  // namespace eng
