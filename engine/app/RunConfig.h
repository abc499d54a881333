// How Application::run drives the frame loop: in a window or headless, for how many frames, and
// which frames to save as pictures. The launcher fills it from its command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/WindowBackend.h"

namespace eng {

// A frame to save as a picture.
struct ScreenshotRequest {
  // Saved after this many frames have been stepped (1 = the first frame; 0 = before the first).
  uint64_t frame = 0;
  std::string file;
};

struct RunConfig {
  // Headless: no window and no display, frames stepped as fast as possible at the fixed frame
  // interval, drawn only when saved.
  bool headless = false;
  // Window (or offscreen) size in pixels.
  Size frameSize = Size(640, 1136);
  // Stop after this many frames; -1 runs until quit.
  long frameLimit = -1;
  std::vector<ScreenshotRequest> screenshots;
  // Log the frame rate and the longest frame of each second (FrameStats).
  bool stats = false;
  // What draws a window.
  RendererChoice renderer = RendererChoice::Auto;
};

}  // namespace eng
