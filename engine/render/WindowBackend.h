// Drawing for a desktop window that the caller owns and keeps open for as long as the backend
// lives: SDL's GPU renderer where there is one, the engine's software rasterizer otherwise.
#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace eng {

// nullptr (and a log line) when nothing can draw to the window.
std::unique_ptr<RenderBackend> createWindowBackend(SDL_Window* window);

}  // namespace eng
