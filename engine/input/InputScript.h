// Reads scripted input files for headless runs: one event a line, "FRAME down|move|up|cancel ID X
// Y" (window pixels, origin top left) or "FRAME key back"; blank lines and lines starting with '#'
// are skipped. Produces plain input records ordered by frame; the caller owns them.
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputScript {
 public:
  // On a bad line returns false with "line N: ..." in error and leaves events empty.
  static bool parse(const std::string& text, std::vector<InputEvent>& events, std::string& error);
  static bool parseFile(const std::string& path, std::vector<InputEvent>& events,
                        std::string& error);
};

}  // namespace eng
