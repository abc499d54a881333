// Debug log of the engine and the game: printf-style lines with a tag and a level, written as
// UTF-8 to standard error. LogCapture lets a test collect the lines written while it is alive;
// the log owns nothing else.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line "tag: message" (UTF-8) to standard error at debug level. Safe from any thread.
void logf(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The same at another level; the line reads "tag [level]: message" above debug level.
void logAt(LogLevel level, const char* tag, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
// printf-style formatting into a string, for loggers that wrap these.
std::string formatv(const char* fmt, va_list args);

struct LogLine {
  std::string tag;
  std::string message;
  LogLevel level = LogLevel::Debug;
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
  static void dispatch(const char* tag, const std::string& message,
                       LogLevel level = LogLevel::Debug);

 private:
  bool alsoPrint;
  std::vector<LogLine> captured;
};

}  // namespace eng
