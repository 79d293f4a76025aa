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
  // Called (on the posting thread, after the task is queued) by every post: a main loop that
  // sleeps until input arrives uses it to wake up for the task. Set it before other threads
  // post; an empty function turns it off.
  void setWakeUp(std::function<void()> wakeUp);

  // Runs the tasks posted before the call, in posting order. Tasks posted while draining
  // (by a task, or by another thread) wait for the next drain, so one frame never starves.
  void drain();

  // Drops every waiting task without running it (shutdown).
  void clear();

  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
  std::function<void()> wakeUp_;
};

}  // namespace engine
