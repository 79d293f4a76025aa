#include "launch/AnswerWait.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/base/MainThreadQueue.h"

struct AnswerWait::Signal {
  std::mutex mutex;
  std::condition_variable posted;
};

AnswerWait::AnswerWait(engine::MainThreadQueue& queue, std::function<size_t()> outstanding,
                       Clock::duration budget)
    : queue_(queue),
      outstanding_(std::move(outstanding)),
      budget_(budget),
      signal_(std::make_shared<Signal>()) {
  queue_.setWakeUp([signal = signal_] {
    // Under the lock, so that a wait that has just found the queue empty is asleep already
    // and hears this, or looks again after it.
    std::lock_guard<std::mutex> lock(signal->mutex);
    signal->posted.notify_all();
  });
}

AnswerWait::~AnswerWait() {
  queue_.setWakeUp({});
}

void AnswerWait::beforeFrame() {
  if (exhausted() || outstanding_() == 0 || queue_.pending() > 0) return;
  const Clock::time_point start = Clock::now();
  {
    std::unique_lock<std::mutex> lock(signal_->mutex);
    signal_->posted.wait_until(lock, start + (budget_ - spent_),
                               [this] { return queue_.pending() > 0; });
  }
  spent_ += Clock::now() - start;
}
