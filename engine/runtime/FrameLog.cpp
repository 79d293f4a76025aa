#include "engine/runtime/FrameLog.h"

#include <chrono>

#include "engine/base/Utf8Paths.h"

namespace engine {

std::FILE*& FrameLog::file() {
  static std::FILE* log = nullptr;
  return log;
}

bool FrameLog::open(const std::string& path) {
  close();
  file() = openUtf8(path, "a");
  return file() != nullptr;
}

void FrameLog::close() {
  if (!file()) return;
  std::fclose(file());
  file() = nullptr;
}

void FrameLog::frameDrawn(unsigned long frame, const std::string& sceneName) {
  std::FILE* log = file();
  if (!log) return;
  // steady_clock is CLOCK_MONOTONIC on Linux, the clock a benchmark script's time.monotonic()
  // reads, so both sides compare without translation.
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::fprintf(log, "%.6f %lu %s\n", now, frame, sceneName.empty() ? "-" : sceneName.c_str());
  std::fflush(log);
}

}  // namespace engine
