// What the Java transport adds to the client's behaviour: its cancel reaches into the bridge's
// queue and only for its own transfers, and without a bridge every transfer still ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/http/HttpTransport.h"
#include "engine/platform/jni/ProcessJavaVm.h"
#include "tests/platform/http/IdlePort.h"
#include "tests/platform/http/LocalHttpServer.h"

namespace pathfork_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The answers one transport gave, from whatever thread it gave them on.
class Answers {
 public:
  engine::HttpTransport::Finished recorder() {
    return [this](uint64_t id, engine::HttpResponse response) {
      std::lock_guard<std::mutex> lock(mutex_);
      given_.emplace_back(id, std::move(response));
      changed_.notify_all();
    };
  }

  // False when no answer for `id` came within a generous wait.
  bool await(uint64_t id) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return find(id) != nullptr; });
  }

  std::vector<uint64_t> ids() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint64_t> ids;
    for (const auto& given : given_)
      ids.push_back(given.first);
    return ids;
  }

  engine::HttpResponse of(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    const engine::HttpResponse* found = find(id);
    return found ? *found : engine::HttpResponse{};
  }

 private:
  const engine::HttpResponse* find(uint64_t id) const {
    for (const auto& given : given_) {
      if (given.first == id) return &given.second;
    }
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<uint64_t, engine::HttpResponse>> given_;
};

engine::HttpTransfer transfer(uint64_t id, std::string url, long totalTimeoutMs = 2000) {
  engine::HttpTransfer made{id, std::move(url), {}};
  made.limits.totalTimeoutMs = totalTimeoutMs;
  return made;
}

class JavaTransportTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()); }

  LocalHttpServer server;
  Answers answers;
  // Declared last so it is destroyed first, before the server and the recorder.
  std::unique_ptr<engine::HttpTransport> transport = engine::makeHttpTransport(answers.recorder());
};

TEST_F(JavaTransportTest, CancelAllDropsTheRunningAndTheWaitingTransfers) {
  IdlePort silent(IdlePort::Mode::Silent);
  ASSERT_GT(silent.port(), 0);
  const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.port()) + "/ok";
  // Far beyond the server's patience: only an abort ends the first one in time.
  transport->start(transfer(1, server.url("/slow"), 60000));
  transport->start(transfer(2, silentUrl));
  transport->start(transfer(3, silentUrl));
  ASSERT_TRUE(server.awaitSlowRequest());
  transport->cancelAll();
  EXPECT_FALSE(server.gateGaveUp());
  server.openGate();

  // Had the waiting ones been kept, they would have gone to the silent port before this one.
  transport->start(transfer(4, server.url("/ok")));
  ASSERT_TRUE(answers.await(4));
  EXPECT_TRUE(answers.of(4).succeeded) << answers.of(4).error;
  EXPECT_THAT(answers.ids(), ElementsAre(4u));
  EXPECT_FALSE(silent.wasConnected());
}

TEST_F(JavaTransportTest, ACancelLeavesAnotherTransportsTransfers) {
  IdlePort silent(IdlePort::Mode::Silent);
  ASSERT_GT(silent.port(), 0);
  Answers otherAnswers;
  auto other = engine::makeHttpTransport(otherAnswers.recorder());
  other->start(transfer(1, server.url("/slow"), 60000));
  ASSERT_TRUE(server.awaitSlowRequest());
  // The same id as the other's: each transport's answers come back to it alone.
  transport->start(transfer(1, "http://127.0.0.1:" + std::to_string(silent.port()) + "/ok"));
  transport->cancelAll();
  server.openGate();

  ASSERT_TRUE(otherAnswers.await(1));
  EXPECT_TRUE(otherAnswers.of(1).succeeded) << otherAnswers.of(1).error;
  EXPECT_EQ(otherAnswers.of(1).body, "late");
  other.reset();
  EXPECT_TRUE(answers.ids().empty());
  EXPECT_FALSE(silent.wasConnected());
}

TEST_F(JavaTransportTest, TheTotalTimeOutEndsASlowAnswer) {
  transport->start(transfer(1, server.url("/slow"), 300));
  ASSERT_TRUE(answers.await(1));
  const engine::HttpResponse answer = answers.of(1);
  EXPECT_FALSE(answer.succeeded);
  EXPECT_EQ(answer.status, 0);
  EXPECT_TRUE(answer.body.empty());
  EXPECT_EQ(answer.error, "timed out after 300 ms");
}

TEST(JavaTransportWithoutVm, EveryTransferFailsAndTheReasonIsLoggedOnce) {
  JavaVM* vm = engine::processJavaVm();
  engine::setProcessJavaVm(nullptr);
  Answers answers;
  auto transport = engine::makeHttpTransport(answers.recorder());
  ::testing::internal::CaptureStderr();
  transport->start(transfer(1, "http://127.0.0.1/first"));
  transport->start(transfer(2, "http://127.0.0.1/second"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  transport.reset();
  engine::setProcessJavaVm(vm);

  EXPECT_THAT(answers.ids(), ElementsAre(1u, 2u));
  for (uint64_t id : {1u, 2u}) {
    EXPECT_FALSE(answers.of(id).succeeded);
    EXPECT_THAT(answers.of(id).error, HasSubstr("no Java VM"));
  }
  const size_t first = log.find("no Java VM");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("no Java VM", first + 1), std::string::npos) << log;
}

}  // namespace
}  // namespace pathfork_test
