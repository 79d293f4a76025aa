#pragma once
// Holds a headless run's virtual clock while answers from outside (the web API's) are on their
// way, so that the game meets each answer in the frame after its request, however long the
// network took, and the same way every time.
//
// The wait is in real time, so a run has a budget for it: a web API that never answers costs
// its time-out once, and once the budget is spent the run no longer waits (a late answer then
// comes in whatever frame it reaches). Main thread only, except for the queue's wake-up.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {
class MainThreadQueue;
}

class AnswerWait {
 public:
  using Clock = std::chrono::steady_clock;

  // `outstanding` tells how many requests have not had their answer run yet; the answers are
  // posted to `queue`, whose wake-up this takes over while it lives.
  AnswerWait(engine::MainThreadQueue& queue, std::function<size_t()> outstanding,
             Clock::duration budget);
  ~AnswerWait();
  AnswerWait(const AnswerWait&) = delete;
  AnswerWait& operator=(const AnswerWait&) = delete;

  // Before a frame: at once while nothing is outstanding or an answer is queued, else asleep
  // until one is posted or the budget is spent.
  void beforeFrame();

  Clock::duration spent() const { return spent_; }
  bool exhausted() const { return spent_ >= budget_; }

 private:
  // Shared with the wake-up, which a worker may still be calling while this goes away.
  struct Signal;

  engine::MainThreadQueue& queue_;
  std::function<size_t()> outstanding_;
  Clock::duration budget_;
  Clock::duration spent_{};
  std::shared_ptr<Signal> signal_;
};
