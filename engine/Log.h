// Debug log of the engine and the game: printf-style lines with a tag, written to standard error.
// LogCapture lets a test collect the lines written while it is alive; the log owns nothing else.
#pragma once

#include <string>
#include <vector>

namespace eng {

// Writes one line "tag: message" (UTF-8) to standard error. Safe from any thread.
void logf(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

struct LogLine {
  std::string tag;
  std::string message;
};

// Collects every line logged between its construction and destruction (captures may nest).
class LogCapture {
 public:
  explicit LogCapture(bool alsoPrint = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> messages() const;
  // True when some message contains the given text.
  bool contains(const std::string& text) const;
  void clear();

  // Used by logf; not for callers.
  static void dispatch(const char* tag, const std::string& message);

 private:
  bool alsoPrint;
  std::vector<LogLine> captured;
};

}  // namespace eng
