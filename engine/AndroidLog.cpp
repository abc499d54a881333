/*
 * Formats a printf-style message of whatever length and passes it to logf under a tag prefixed
 * with "D/"; a null tag leaves just the prefix.
 */
#include "engine/AndroidLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace eng {

void AndroidLog::debug(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  // The measuring pass uses up its va_list, so it runs on a copy and args stays fresh for the
  // writing pass.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string message;
  if (length > 0) {
    message.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(message.data(), message.size(), fmt, args);
    message.resize(static_cast<size_t>(length));
  }
  va_end(args);
  std::string priorityTag = std::string("D/") + (tag ? tag : "");
  logf(priorityTag.c_str(), "%s", message.c_str());
}

}  // namespace eng
