// How a headless run waits for outside answers: not at all while none is outstanding or one is
// queued already, until the answer while one is on its way, and never longer than its budget
// over the whole run.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "launch/AnswerWait.h"

namespace {

using namespace std::chrono_literals;

// Long enough that a wait which missed its answer would fail the case, not pass it late.
constexpr auto kAmpleBudget = std::chrono::minutes(2);

TEST(AnswerWaitTest, DoesNotWaitWhenNothingIsOutstandingOrAnAnswerIsQueued) {
  struct Row {
    const char* what;
    size_t outstanding;
    bool queued;
  };
  const Row rows[] = {
      {"nothing asked", 0, false},
      {"nothing asked, a task of another kind queued", 0, true},
      {"an answer queued", 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::MainThreadQueue queue;
    AnswerWait wait(
        queue, [&row] { return row.outstanding; }, kAmpleBudget);
    if (row.queued) queue.post([] {});
    wait.beforeFrame();
    EXPECT_EQ(wait.spent(), AnswerWait::Clock::duration::zero());
  }
}

TEST(AnswerWaitTest, WaitsForAnAnswerPostedByAnotherThread) {
  engine::MainThreadQueue queue;
  AnswerWait wait(
      queue, [] { return size_t{1}; }, kAmpleBudget);
  // Posted before the wait begins or while it sleeps: either way the wait ends with it.
  std::thread worker([&queue] { queue.post([] {}); });
  wait.beforeFrame();
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_FALSE(wait.exhausted());
  worker.join();
}

TEST(AnswerWaitTest, AnAnswerThatNeverComesCostsTheBudgetOncePerRun) {
  engine::MainThreadQueue queue;
  const auto budget = 50ms;
  AnswerWait wait(
      queue, [] { return size_t{1}; }, budget);
  wait.beforeFrame();
  EXPECT_TRUE(wait.exhausted());
  const auto spent = wait.spent();
  EXPECT_GE(spent, budget);
  for (int frame = 0; frame < 100; ++frame)
    wait.beforeFrame();
  EXPECT_EQ(wait.spent(), spent) << "later frames do not wait again";
}

TEST(AnswerWaitTest, LetsGoOfTheQueueWhenItEnds) {
  engine::MainThreadQueue queue;
  {
    AnswerWait wait(
        queue, [] { return size_t{0}; }, kAmpleBudget);
  }
  // Would reach the wait's wake-up if it were still installed.
  queue.post([] {});
  EXPECT_EQ(queue.pending(), 1u);
}

}  // namespace
