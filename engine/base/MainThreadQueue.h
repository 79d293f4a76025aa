#pragma once
// Work handed to the main thread from other threads (HTTP responses). Any thread may post;
// only the main thread drains, once per frame, before the scheduler runs.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  void post(Task task);

  // Runs the tasks posted before the call, in posting order. Tasks posted while draining
  // (by a task, or by another thread) wait for the next drain, so one frame never starves.
  void drain();

  // Drops every waiting task without running it (shutdown).
  void clear();

  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine
