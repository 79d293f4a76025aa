// Where and when handlers run: on the main thread, in request order, once each, and never
// after a cancel.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Trace.h"
#include "tests/platform/http/HttpClientFixture.h"

namespace pathfork_test {
namespace {

// Installs a recording sink for the length of a scope. The destructor's body runs before the
// member is destroyed, so Trace never points at a dead sink. It resets to none instead of
// restoring an earlier sink, so these scopes must not be nested.
class ScopedTraceSink {
 public:
  ScopedTraceSink() { engine::Trace::setSink(&sink); }
  ~ScopedTraceSink() { engine::Trace::setSink(nullptr); }
  engine::RecordingTraceSink sink;
};

TEST_F(HttpClientTest, HandlerRunsOnTheThreadThatDrains) {
  int calls = 0;
  std::thread::id handlerThread;
  client->get(server.url("/ok"), "promotions", [&](const engine::HttpResponse&) {
    ++calls;
    handlerThread = std::this_thread::get_id();
  });
  ASSERT_TRUE(awaitQueuedAnswer());
  // The answer is queued but nothing has drained yet, so a call counted here would mean the
  // handler ran on some other thread.
  EXPECT_EQ(calls, 0);
  queue.drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, RequestsAreAnsweredInOrderOnceEach) {
  // The ftp request is rejected without a transfer and could be ready at once, yet its answer has
  // to wait for the one before it. Tags are the request indexes, so the order of delivery can be
  // read off directly.
  const std::vector<std::string> urls = {server.url("/ok"), "ftp://127.0.0.1/rejected",
                                         server.url("/status/404"), server.url("/bytes/10"),
                                         server.url("/ok")};
  std::vector<std::string> answeredTags;
  for (size_t i = 0; i < urls.size(); ++i) {
    client->get(urls[i], std::to_string(i),
                [&answeredTags](const engine::HttpResponse& r) { answeredTags.push_back(r.tag); });
  }
  // The comparison is >= so that a duplicate answer delivered in the same drain fails the check
  // below instead of keeping this loop waiting until its deadline. The extra drain picks up a
  // duplicate that is queued by then.
  ASSERT_TRUE(drainUntil([&] { return answeredTags.size() >= urls.size(); }));
  queue.drain();
  EXPECT_EQ(answeredTags, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(HttpClientTest, UnansweredCountsEachRequestUntilItsHandlerRuns) {
  std::vector<size_t> seenByHandlers;
  // Reads the count from inside the handler, which shows that a request stops counting before its
  // handler is called, not after.
  const auto record = [this, &seenByHandlers](const engine::HttpResponse&) {
    seenByHandlers.push_back(client->unanswered());
  };
  client->get(server.url("/ok"), "a", record);
  client->get("ftp://127.0.0.1/rejected", "b", record);
  client->get(server.url("/status/404"), "c", record);
  // Nothing has been drained, so all three still count, however fast the transfers or the
  // rejection were.
  EXPECT_EQ(client->unanswered(), 3u);
  ASSERT_TRUE(drainUntil([&] { return seenByHandlers.size() == 3; }));
  // With three requests open, the first handler already sees 2, the second 1 and the last 0.
  EXPECT_EQ(seenByHandlers, (std::vector<size_t>{2, 1, 0}));
  EXPECT_EQ(client->unanswered(), 0u);

  client->get(server.url("/ok"), "d", record);
  client->cancelAll();
  // Cancelled requests leave the count at once, without a drain.
  EXPECT_EQ(client->unanswered(), 0u);
}

TEST_F(HttpClientTest, AHandlerMayCancelTheRequestsAfterIt) {
  std::vector<std::string> answered;
  // The cancel runs while the client is delivering this very answer, so the client must cope with
  // its requests being cleared in the middle of a delivery.
  client->get(server.url("/ok"), "first", [&](const engine::HttpResponse& response) {
    answered.push_back(response.tag);
    client->cancelAll();
  });
  client->get(server.url("/ok"), "second",
              [&](const engine::HttpResponse& response) { answered.push_back(response.tag); });
  ASSERT_TRUE(drainUntil([&] { return !answered.empty(); }));
  EXPECT_EQ(client->unanswered(), 0u);
  // Whatever the second transfer did meanwhile, its answer must never arrive.
  const auto answer = fetch(server.url("/ok"), "third");
  ASSERT_TRUE(answer);
  // Answers arrive in request order, so one for the second request should have come before the
  // third's; this drain also catches a straggler.
  queue.drain();
  EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
}

TEST_F(HttpClientTest, TraceReportsEachRequestAndItsAnswer) {
  ScopedTraceSink trace;
  int answers = 0;
  const std::string okUrl = server.url("/ok");
  const std::string failingUrl = server.url("/status/500");
  client->get(okUrl, "a", [&answers](const engine::HttpResponse&) { ++answers; });
  client->get(failingUrl, "b", [&answers](const engine::HttpResponse&) { ++answers; });
  ASSERT_TRUE(drainUntil([&answers] { return answers == 2; }));

  const auto events = trace.sink.ofKind("http");
  // Two events for each request. Both request events come first because get reports when it is
  // called, while the answer events follow during the drain.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].fields, engine::Value(engine::ValueDict{{"url", okUrl}}));
  EXPECT_EQ(events[1].fields, engine::Value(engine::ValueDict{{"url", failingUrl}}));
  EXPECT_EQ(events[2].fields,
            engine::Value(engine::ValueDict{{"url", okUrl}, {"ok", true}, {"status", 200}}));
  EXPECT_EQ(events[3].fields,
            engine::Value(engine::ValueDict{{"url", failingUrl}, {"ok", false}, {"status", 500}}));
}

TEST_F(HttpClientTest, CancelDropsAnAnswerAlreadyQueued) {
  // Both ways of giving up a request must have the same effect on an answer that is waiting in the
  // queue, where the transfer itself can no longer be stopped.
  const std::vector<std::pair<std::string, std::function<void()>>> cancels = {
      {"cancelAll", [this] { client->cancelAll(); }},
      {"destruction", [this] { client.reset(); }},
  };
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    // The destruction round leaves client empty, so a new one is made whenever it is missing; the
    // rounds then do not depend on their order.
    if (!client) client = std::make_unique<engine::HttpClient>(queue);
    ScopedTraceSink trace;
    bool called = false;
    client->get(server.url("/ok"), "promotions",
                [&called](const engine::HttpResponse&) { called = true; });
    ASSERT_TRUE(awaitQueuedAnswer());
    cancel();
    queue.drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(trace.sink.ofKind("http").size(), 1u);  // the request, no answer
  }
}

TEST_F(HttpClientTest, CancelAbortsATransferInProgressAndTheClientStaysUsable) {
  // Far beyond the server's patience: only an abort ends this transfer in time.
  client->setTotalTimeout(std::chrono::seconds(60));
  bool slowAnswered = false;
  client->get(server.url("/slow"), "slow",
              [&slowAnswered](const engine::HttpResponse&) { slowAnswered = true; });
  // Without this wait the cancel could come before the transfer had started, and the test would
  // not exercise an abort.
  ASSERT_TRUE(server.awaitSlowRequest());
  client->cancelAll();
  // The server was still holding the request when cancelAll returned, so the cancel did not sit
  // out the transfer.
  EXPECT_FALSE(server.gateGaveUp());
  // Opened only after the check above, so a released answer cannot be what let the cancel finish.
  server.openGate();

  const auto answer = fetch(server.url("/ok"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->succeeded) << answer->error;
  // The fetch above drained the queue, so a late answer to the slow request had its chance to set
  // this flag.
  EXPECT_FALSE(slowAnswered);
}

}  // namespace
}  // namespace pathfork_test
