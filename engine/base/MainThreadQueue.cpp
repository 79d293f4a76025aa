/*
 * Collects tasks under a mutex and runs them in batches on the draining thread. Neither a task nor
 * the wake-up runs with the lock held.
 */
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(Task task) {
  std::function<void()> wakeUp;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
    wakeUp = wakeUp_;
  }
  if (wakeUp) wakeUp();
}

void MainThreadQueue::setWakeUp(std::function<void()> wakeUp) {
  std::lock_guard<std::mutex> lock(mutex_);
  wakeUp_ = std::move(wakeUp);
}

void MainThreadQueue::drain() {
  std::vector<Task> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties tasks_, so a task may post again without deadlock.
    batch.swap(tasks_);
  }
  for (Task& task : batch) {
    if (task) task();
  }
}

void MainThreadQueue::clear() {
  // Outlives the lock, so destructors of captured objects may post.
  std::vector<Task> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(tasks_);
  }
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
