/*
 * Formats printf-style messages and hands each one to the live captures and, unless the newest
 * capture silences it, to standard error. logf and logAt finish formatting before dispatch takes
 * the mutex. That one mutex guards both the list of captures and the lines stored in them, so code
 * holding it must not log or call a locking method of LogCapture.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

// Built on first use, so logging also works from the static initialisers of other source files.
std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogCapture*>& activeCaptures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only for a number cast to LogLevel that matches no enumerator.
  return "?";
}

}  // namespace

// Formats twice: the first pass only measures, the second writes. Measuring consumes its argument
// list, so it gets a copy. An empty result or a formatting error (negative length) returns an
// empty string.
std::string formatv(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string message;
  if (length > 0) {
    // vsnprintf also writes a terminating zero: for "abc" the buffer grows to 4 bytes and is then
    // cut back to 3.
    message.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(message.data(), message.size(), fmt, args);
    message.resize(static_cast<size_t>(length));
  }
  return message;
}

void logf(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string message = formatv(fmt, args);
  va_end(args);
  LogCapture::dispatch(tag ? tag : "", message);
}

void logAt(LogLevel level, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string message = formatv(fmt, args);
  va_end(args);
  LogCapture::dispatch(tag ? tag : "", message, level);
}

LogCapture::LogCapture(bool alsoPrint) : alsoPrint(alsoPrint) {
  std::lock_guard<std::mutex> lock(logMutex());
  activeCaptures().push_back(this);
}

LogCapture::~LogCapture() {
  // The capture leaves the list under the lock, before its members are destroyed, so a dispatch on
  // another thread cannot write into a dying one.
  std::lock_guard<std::mutex> lock(logMutex());
  auto& captures = activeCaptures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

void LogCapture::dispatch(const char* tag, const std::string& message, LogLevel level) {
  std::lock_guard<std::mutex> lock(logMutex());
  bool print = true;
  for (LogCapture* capture : activeCaptures()) {
    capture->captured.push_back({tag, message, level});
    // Each pass overwrites the choice, so the most recently constructed capture decides about
    // printing, while outer captures still record the line. Once it is gone, the one before it
    // decides again.
    print = capture->alsoPrint;
  }
  if (print) {
    if (level == LogLevel::Debug) {
      std::fprintf(stderr, "%s: %s\n", tag, message.c_str());
    } else {
      std::fprintf(stderr, "%s [%s]: %s\n", tag, levelName(level), message.c_str());
    }
  }
}

// Returns a copy, since other threads may append as soon as the lock is released.
std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(logMutex());
  return captured;
}

std::vector<std::string> LogCapture::messages() const {
  std::lock_guard<std::mutex> lock(logMutex());
  std::vector<std::string> result;
  for (const LogLine& line : captured) result.push_back(line.message);
  return result;
}

bool LogCapture::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(logMutex());
  return std::any_of(captured.begin(), captured.end(), [&](const LogLine& line) {
    return line.message.find(text) != std::string::npos;
  });
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(logMutex());
  captured.clear();
}

}  // namespace eng
