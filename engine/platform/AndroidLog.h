// Stand-in for the Android log on the desktop: debug-priority lines with a tag, written to
// standard error through the engine log (so tests can capture them).
#pragma once

namespace eng {

class AndroidLog {
 public:
  // printf-style; the line reads "D/tag: message".
  static void debug(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace eng
