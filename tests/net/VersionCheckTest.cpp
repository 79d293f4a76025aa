// The version check end to end: loadVersion against the stand-in server, the answer read on
// the main thread, and the two GameApp flags it leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "net/ApiCenter.h"
#include "tests/net/NetTestSupport.h"

namespace {

using nettest::ApiCenterTest;

// What a check leaves, whatever the flags were before it.
enum class Outcome {
  Update,     // versionUpPending and promotionsEnabled set
  Promote,    // promotionsEnabled set, versionUpPending clear (cleared at the start)
  Hide,       // both clear
  Unchanged,  // versionUpPending clear, promotionsEnabled as it was
};

// One server setup and the flags its answer must leave.
struct AnswerCase {
  const char* name;
  std::vector<std::string> server;  // api-server options; empty: nothing listens
  Outcome outcome;
};

class VersionCheckTest : public ApiCenterTest {};

TEST_F(VersionCheckTest, EachAnswerLeavesItsFlags) {
  // The number is cut to an integer, so 1.9 acts as 1, and a string holding a number counts like
  // that number. An object without a usable version gives the same flags as version 0. A body that
  // is not a JSON object, an HTTP error or a refused connection tells nothing, so
  // promotionsEnabled keeps its value.
  const AnswerCase cases[] = {
      {"version 0", {"--version", "0"}, Outcome::Hide},
      {"version 1", {"--version", "1"}, Outcome::Promote},
      {"version 2", {"--version", "2"}, Outcome::Update},
      {"version 7", {"--version", "7"}, Outcome::Update},
      {"version -1", {"--version", "-1"}, Outcome::Hide},
      {"version 1.9 (read as 1)", {"--version", "1.9"}, Outcome::Promote},
      {"version \"2\" as a string", {"--version-string", "2"}, Outcome::Update},
      {"version \"soon\"", {"--version-string", "soon"}, Outcome::Hide},
      {"empty object", {"--raw-body", "{}"}, Outcome::Hide},
      {"version null", {"--raw-body", "{\"version\": null}"}, Outcome::Hide},
      {"version true", {"--raw-body", "{\"version\": true}"}, Outcome::Hide},
      {"not JSON", {"--raw-body", "<html>maintenance</html>"}, Outcome::Unchanged},
      {"empty body", {"--raw-body", ""}, Outcome::Unchanged},
      {"top-level array", {"--raw-body", "[{\"version\": 2}]"}, Outcome::Unchanged},
      {"top-level string", {"--raw-body", "\"2\""}, Outcome::Unchanged},
      {"HTTP 500 with a version", {"--version", "2", "--status", "500"}, Outcome::Unchanged},
      {"server down", {}, Outcome::Unchanged},
  };
  // Runs on across all cases, because awaitAnswers() counts from the start of the test, not from
  // the last call. The second round of the third case, for example, waits for answer 6.
  size_t answered = 0;
  for (const AnswerCase& answer : cases) {
    SCOPED_TRACE(answer.name);
    if (answer.server.empty()) {
      // A fatal failure inside a helper only returns from the helper; this wrapper ends the test
      // as well.
      ASSERT_NO_FATAL_FAILURE(serveNothing());
    } else {
      ASSERT_NO_FATAL_FAILURE(serve(answer.server));
    }
    // Both starting values are needed: from clear flags Hide and Unchanged look the same, and from
    // set flags Promote and Unchanged do.
    for (const bool before : {false, true}) {
      SCOPED_TRACE(before ? "flags set before" : "flags clear before");
      app.versionUpPending = before;
      app.promotionsEnabled = before;
      ApiCenter::getInstance()->loadVersion();
      // No frame has been played yet, so these two checks see only what loadVersion() does at
      // once.
      EXPECT_FALSE(app.versionUpPending) << "cleared when the check starts";
      EXPECT_EQ(app.promotionsEnabled, before) << "kept until the answer";
      ASSERT_TRUE(awaitAnswers(++answered));

      // For HTTP 500, promotionsEnabled must end false when it began false and true when it began
      // true.
      const bool promoted = answer.outcome == Outcome::Update ||
                            answer.outcome == Outcome::Promote ||
                            (answer.outcome == Outcome::Unchanged && before);
      EXPECT_EQ(app.versionUpPending, answer.outcome == Outcome::Update);
      EXPECT_EQ(app.promotionsEnabled, promoted);
    }
  }
}

TEST_F(VersionCheckTest, ChecksInFlightAreAllAnsweredAndTheLastOneWins) {
  ASSERT_NO_FATAL_FAILURE(serve({"--version", "1"}));
  ApiCenter::getInstance()->loadVersion();
  std::string error;
  const auto hiding = parseApiServerOptions({"--port", "0", "--version", "0"}, error);
  ASSERT_TRUE(hiding) << error;
  // A second server of its own, since calling serve() again would shut down the first one while
  // its request may still be open.
  ApiServer hidingServer(*hiding);
  ASSERT_TRUE(hidingServer.start());
  app.settings.apiBaseUrl = hidingServer.baseUrl();
  ApiCenter::getInstance()->loadVersion();

  ASSERT_TRUE(awaitAnswers(2));
  // Version 1 alone would have set the flag, so false shows that the answer 0 took effect last.
  EXPECT_FALSE(app.promotionsEnabled);
  // The second server was given no logger, so only the request to the first one is recorded.
  EXPECT_EQ(requests.awaitTargets(1).size(), 1u) << "the first check reached the first server";
}

TEST_F(VersionCheckTest, LogsTheUrlAskedAndTheVersionRead) {
  ASSERT_NO_FATAL_FAILURE(serve({"--version-string", "2"}));
  engine::setLogLevel(engine::LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  ApiCenter::getInstance()->loadVersion();
  // The result is kept instead of asserted here, so that the capture ends and the log level is put
  // back even when no answer came.
  const bool answered = awaitAnswers(1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  engine::setLogLevel(engine::LogLevel::Warn);
  ASSERT_TRUE(answered);

  const std::string url = trace.ofKind("http").front().fields["url"].asString();
  EXPECT_NE(log.find("D/ApiCenter: " + url + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("D/ApiCenter: VERSION ******** 2\n"), std::string::npos) << log;
  ASSERT_EQ(requests.awaitTargets(1).size(), 1u);
  // The base URL ends with a slash and the target begins with one, so one of them is dropped
  // before joining.
  EXPECT_EQ(server->baseUrl() + requests.targets()[0].substr(1), url)
      << "the server saw the URL that was logged";
}

TEST_F(VersionCheckTest, AnIgnoredAnswerLogsNoVersion) {
  // [2] parses as JSON but is not an object, so no version is read from it.
  ASSERT_NO_FATAL_FAILURE(serve({"--raw-body", "[2]"}));
  engine::setLogLevel(engine::LogLevel::Debug);
  ::testing::internal::CaptureStderr();
  ApiCenter::getInstance()->loadVersion();
  const bool answered = awaitAnswers(1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  engine::setLogLevel(engine::LogLevel::Warn);
  ASSERT_TRUE(answered);
  EXPECT_EQ(log.find("VERSION"), std::string::npos) << log;
}

TEST_F(VersionCheckTest, ARequestHoldsTheInstanceUntilAnsweredOrCancelled) {
  ASSERT_NO_FATAL_FAILURE(serve({"--version", "2"}));
  ApiCenter* center = ApiCenter::getInstance();
  // Taken as a baseline, so the test does not depend on how many references the idle instance has.
  const int idle = center->referenceCount();

  center->loadVersion();
  EXPECT_EQ(center->referenceCount(), idle + 1);
  ASSERT_TRUE(awaitAnswers(1));
  EXPECT_EQ(center->referenceCount(), idle);

  // The first answer, version 2, set this flag. Clearing it makes a late answer to the cancelled
  // check visible.
  app.promotionsEnabled = false;
  center->loadVersion();
  center->cancelAll();
  // Gives a cancelled answer a few frames in which it would arrive if it were still delivered.
  for (int frame = 0; frame < 3; ++frame)
    director()->mainLoop(engine::testing::kFrame);
  EXPECT_EQ(center->referenceCount(), idle) << "a cancelled request lets go";
  EXPECT_FALSE(app.promotionsEnabled) << "a cancelled check never answers";
}

TEST_F(VersionCheckTest, WithoutAWebApiNothingIsAskedAndTheFlagsStayAsAFailedCheckLeavesThem) {
  engine::RecordingTraceSink trace;
  engine::Trace::setSink(&trace);
  app.settings.apiBaseUrl = ApiCenter::kNoWebApi;
  ApiCenter* center = ApiCenter::getInstance();
  const int idle = center->referenceCount();
  bool handled = false;
  for (const bool before : {false, true}) {
    app.versionUpPending = before;
    app.promotionsEnabled = before;
    center->loadVersion();
    center->apiRequestWithCallback(ApiCenter::RequestType::Get, center->getApiUrl("registUser"),
                                   [&handled](const engine::HttpResponse&) { handled = true; });
    // Holds right after the calls, before a frame has run: the requests are dropped at once, not
    // queued and failed later.
    EXPECT_EQ(center->unansweredRequests(), 0u) << "nothing to wait for";
    EXPECT_EQ(center->referenceCount(), idle);
    for (int frame = 0; frame < 3; ++frame)
      director()->mainLoop(engine::testing::kFrame);
    // Starting a check clears this flag even when there is nothing to ask.
    EXPECT_FALSE(app.versionUpPending);
    EXPECT_EQ(app.promotionsEnabled, before);
  }
  // The sink is a local variable, so it has to be detached before the test returns.
  engine::Trace::setSink(nullptr);
  EXPECT_FALSE(handled);
  EXPECT_TRUE(trace.ofKind("http").empty()) << "no request made";
}

}  // namespace
