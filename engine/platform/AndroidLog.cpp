/*
 * Formats the message first and logs it through a fixed "%s", so percent signs in the finished
 * text are not interpreted again.
 */
#include "engine/platform/AndroidLog.h"

#include <cstdarg>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void AndroidLog::debug(const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string message = formatv(fmt, args);
  va_end(args);
  std::string priorityTag = std::string("D/") + (tag ? tag : "");
  logf(priorityTag.c_str(), "%s", message.c_str());
}

}  // namespace eng
