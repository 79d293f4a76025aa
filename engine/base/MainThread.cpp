#include "engine/base/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

bool isMainThread() {
  static const std::thread::id main = std::this_thread::get_id();
  return std::this_thread::get_id() == main;
}

void checkMainThread(const char* where) {
  if (isMainThread()) return;
  // Straight to stderr: the log and the trace belong to the main thread themselves.
  std::fprintf(stderr, "F/engine: %s called off the main thread\n", where);
  std::abort();
}

}  // namespace engine
