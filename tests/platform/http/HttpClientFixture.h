#pragma once
// A client, the queue it answers through and a local server. The test thread plays the
// main thread: it drains the queue, as the director does once a frame.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/http/HttpClient.h"
#include "tests/platform/http/LocalHttpServer.h"

namespace pathfork_test {

class HttpClientTest : public ::testing::Test {
 protected:
  // A proxy from the environment would carry requests for 127.0.0.1 to another host.
  static void SetUpTestSuite() { ::setenv("no_proxy", "127.0.0.1", 1); }

  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Plays frames until `done` holds; false if it never does within a generous deadline.
  bool drainUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      queue.drain();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Waits, without draining, until an answer is queued.
  bool awaitQueuedAnswer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queue.pending() == 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::optional<engine::HttpResponse> fetch(const std::string& url,
                                            const std::string& tag = "fetch") {
    std::optional<engine::HttpResponse> answer;
    client->get(url, tag, [&answer](const engine::HttpResponse& response) { answer = response; });
    if (!drainUntil([&answer] { return answer.has_value(); })) ADD_FAILURE() << "no answer";
    return answer;
  }

  engine::MainThreadQueue queue;
  LocalHttpServer server;
  // Declared last so it is destroyed first, before the server it may still be talking to.
  std::unique_ptr<engine::HttpClient> client = std::make_unique<engine::HttpClient>(queue);
};

}  // namespace pathfork_test
