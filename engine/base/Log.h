#pragma once
// The engine's one log: levelled, tagged lines on stderr (and the system log on the phone).
// Lines at warning level or above are also reported to the event trace as "warn".

#include "engine/base/FormatCheck.h"

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// Lines below this level are dropped. Debug by default; tests and benches may raise it.
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

void logMessage(LogLevel level, const char* tag, const char* format, ...) ENGINE_FORMAT_CHECK(3, 4);

}  // namespace engine

#define ENGINE_LOGD(tag, ...) ::engine::logMessage(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::logMessage(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::logMessage(::engine::LogLevel::Warn, tag, __VA_ARGS__)
#define ENGINE_LOGE(tag, ...) ::engine::logMessage(::engine::LogLevel::Error, tag, __VA_ARGS__)
