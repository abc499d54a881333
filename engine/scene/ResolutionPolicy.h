// How the design resolution is fitted to the window: one side is kept exact and the other follows
// the window's shape. Either way the visible size is the (adjusted) design size at origin (0, 0).
#pragma once

namespace eng {

enum class ResolutionPolicy { FixedHeight, FixedWidth };

}  // namespace eng
