/*
 * Formats a printf-style message once and offers it to two outputs that decide separately. The
 * platform's log takes it if its level reaches a process-wide minimum; the event trace takes it if
 * it is a warning or worse and a sink is set. The minimum is atomic, so threads can read and
 * change it without a data race.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {
namespace {

std::atomic<int>& minimumLevel() {
  static std::atomic<int> level{static_cast<int>(LogLevel::Debug)};
  return level;
}

const char* levelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warn:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  return "?";
}

}  // namespace

void setLogLevel(LogLevel minimum) {
  minimumLevel() = static_cast<int>(minimum);
}

LogLevel logLevel() {
  return static_cast<LogLevel>(minimumLevel().load());
}

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Formatted before the level test because the trace may need the text of a line the threshold
  // drops.
  const std::string text = stringFormatV(format, args);
  va_end(args);

  if (static_cast<int>(level) >= minimumLevel()) {
#ifdef __ANDROID__
    // Indexed by the numeric LogLevel, so the order must follow the enum.
    static const int priorities[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN,
                                     ANDROID_LOG_ERROR};
    __android_log_write(priorities[static_cast<int>(level)], tag, text.c_str());
#else
    std::fprintf(stderr, "%s/%s: %s\n", levelLetter(level), tag, text.c_str());
#endif
  }
  // The trace sees warnings whatever the stderr threshold, so a quiet run still reports them.
  if (level >= LogLevel::Warn && Trace::active()) {
    Trace::emit("warn", {{"tag", Value(tag)}, {"msg", Value(text)}});
  }
}

}  // namespace engine
