// Drawing for a desktop window that the caller owns and keeps open for as long as the backend
// lives: SDL's GPU renderer on a real GPU, the engine's software rasterizer otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace eng {

// Auto: a GPU when there is a real one; the engine's rasterizer when the only GL is a software
// one (it draws the game for a fraction of the CPU such a GL costs) or there is none.
enum class RendererChoice { Auto, Gpu, Software };

// "auto", "gpu" or "software"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& choice);

// nullptr (and a log line) when nothing can draw to the window. Logs the choice and why.
std::unique_ptr<RenderBackend> createWindowBackend(SDL_Window* window, RendererChoice choice);

// Whether a GL renderer string names a GL drawn by the CPU.
bool isSoftwareGl(const std::string& glRenderer);

}  // namespace eng
