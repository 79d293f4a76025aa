#pragma once
// A line per drawn frame with the monotonic clock's time, for the start-up benchmarks: a
// process outside reads when the first frame, and the first frame of a given scene, reached
// the screen. Closed (and free) unless a launcher opens it.

#include <cstdio>
#include <string>

namespace engine {

class FrameLog {
 public:
  // Appends to the file; false (and the log stays closed) when it cannot be opened.
  static bool open(const std::string& path);
  static void close();
  static bool isOpen() { return file() != nullptr; }
  // "<seconds on CLOCK_MONOTONIC> <drawn frame number> <scene name>", flushed at once so that a
  // reader sees it while the game still runs.
  static void frameDrawn(unsigned long frame, const std::string& sceneName);

 private:
  static std::FILE*& file();
};

}  // namespace engine
