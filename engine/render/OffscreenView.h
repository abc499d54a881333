// A view without a display: frames are drawn by the engine's software rasterizer into memory,
// where they can be read back or saved as pictures. Headless runs and tests draw here. Owns its
// renderer and frame.
#pragma once

#include <memory>

#include "engine/render/View.h"

namespace eng {

class OffscreenView : public View {
 public:
  // nullptr (and a log line) for a size that has no frame.
  static std::unique_ptr<OffscreenView> create(const Size& size);
  ~OffscreenView() override;

  Size getFrameSize() const override { return size; }
  Renderer& getRenderer() override { return *renderer; }
  // A new frame of that size, with the old frame's drawing settings; false (and a log line) when
  // refused, the old frame kept.
  bool resize(const Size& size);

 private:
  OffscreenView() = default;
  Size size;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace eng
