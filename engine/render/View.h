// A surface the game is shown on and the renderer that draws it: a desktop window (the window
// module's Window) or an offscreen frame (OffscreenView). Whoever runs the frame loop owns its
// view and hands it to the Director, which lays the design resolution out on the view's size;
// the loop then has the running scene drawn into the view's renderer.
#pragma once

#include "engine/core/Geometry.h"

namespace eng {

class Renderer;

class View {
 public:
  virtual ~View() = default;

  // Frame size in pixels.
  virtual Size getFrameSize() const = 0;
  virtual Renderer& getRenderer() = 0;
  // Shows the finished frame (a window; an offscreen frame keeps it for reading).
  virtual void present() {}
};

}  // namespace eng
