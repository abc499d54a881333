/*
 * Builds in-memory frames and gives each to a new Renderer that owns it; a resize finishes the new
 * frame before letting go of the old one.
 */
#include "engine/render/OffscreenView.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/SoftwareRenderBackend.h"

namespace eng {

namespace {

std::unique_ptr<SoftwareRenderBackend> frameOf(const Size& size) {
  // The negated tests refuse NaN as well, before the casts below; 0.5 is refused, while 640.9
  // becomes 640.
  if (!(size.width >= 1) || !(size.height >= 1)) {
    logAt(LogLevel::Warning, "engine", "frame size %.0f x %.0f refused", size.width, size.height);
    return nullptr;
  }
  return SoftwareRenderBackend::create(static_cast<int>(size.width), static_cast<int>(size.height));
}

}  // namespace

std::unique_ptr<OffscreenView> OffscreenView::create(const Size& size) {
  std::unique_ptr<SoftwareRenderBackend> frame = frameOf(size);
  if (!frame) return nullptr;
  std::unique_ptr<OffscreenView> view(new OffscreenView());
  view->size = frame->getPixelSize();
  view->renderer = std::make_unique<Renderer>(std::move(frame));
  return view;
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::resize(const Size& newSize) {
  std::unique_ptr<SoftwareRenderBackend> frame = frameOf(newSize);
  if (!frame) return false;
  // The cast holds because create and resize install no other kind of backend.
  auto* old = static_cast<SoftwareRenderBackend*>(renderer->getBackend());
  frame->setDrawingThreads(old->getDrawingThreads());
  size = frame->getPixelSize();
  // The new Renderer starts without viewport or clips, and references to the former one end here.
  renderer = std::make_unique<Renderer>(std::move(frame));
  return true;
}

}  // namespace eng
