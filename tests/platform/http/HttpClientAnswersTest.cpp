// What a request comes back with, for each way a server (or the lack of one) can answer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/http/HttpClientFixture.h"
#include "tests/platform/http/IdlePort.h"

namespace pathfork_test {
namespace {

using ::testing::HasSubstr;

// A 4xx or 5xx answer counts as failed yet still carries its status and body, while a followed
// redirect reports the final page's status, not the redirect's.
TEST_F(HttpClientTest, AnswersKeepStatusAndBody) {
  struct Case {
    std::string url;
    bool succeeded;
    long status;
    std::string body;
  };
  const std::string okUrl = server.url("/ok");
  // The second row swaps the first four letters of the URL for capitals, because the scheme must
  // be matched without regard to case.
  const std::vector<Case> cases = {
      {okUrl, true, 200, LocalHttpServer::kOkBody},
      {"HTTP" + okUrl.substr(4), true, 200, LocalHttpServer::kOkBody},
      {server.url("/status/204"), true, 204, ""},
      {server.url("/status/404"), false, 404, "status 404"},
      {server.url("/status/500"), false, 500, "status 500"},
      {server.url("/redirect?to=/ok"), true, 200, LocalHttpServer::kOkBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto answer = fetch(c.url, "promotions");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->succeeded, c.succeeded);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->body, c.body);
    EXPECT_EQ(answer->tag, "promotions");
    // The error text must be empty exactly when the request succeeded, so a 404 also needs a
    // message.
    EXPECT_EQ(answer->error.empty(), c.succeeded) << answer->error;
  }
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
  IdlePort refusing(IdlePort::Mode::Refusing);
  // IdlePort reports -1 when its setup failed; stopping here avoids testing against a meaningless
  // URL.
  ASSERT_GT(refusing.port(), 0);
  const auto answer = fetch("http://127.0.0.1:" + std::to_string(refusing.port()) + "/ok");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  // Status 0 means that no HTTP response was obtained, which sets this apart from a server that
  // answered with an error.
  EXPECT_EQ(answer->status, 0);
  EXPECT_TRUE(answer->body.empty());
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, SlowServerRunsIntoTheTotalTimeout) {
  // The limit is far below the 30 seconds for which the fixture waits, so a missing answer here
  // points at the client's timeout and not at the test's own deadline.
  client->setTotalTimeout(std::chrono::milliseconds(300));
  const auto answer = fetch(server.url("/slow"));
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_EQ(answer->status, 0);
  EXPECT_TRUE(answer->body.empty());
  EXPECT_FALSE(answer->error.empty());
}

TEST_F(HttpClientTest, BodiesAreCappedWithOrWithoutALength) {
  const size_t cap = engine::HttpClient::kMaxBodyBytes;
  struct Case {
    std::string route;
    size_t size;
  };
  // Each route is tried at the cap and one byte above it. A chunked body announces no length, so
  // its excess can only be noticed while the data arrives.
  const std::vector<Case> cases = {
      {"/bytes/", cap}, {"/bytes/", cap + 1}, {"/chunked/", cap}, {"/chunked/", cap + 1}};
  for (const Case& c : cases) {
    const std::string url = server.url(c.route + std::to_string(c.size));
    SCOPED_TRACE(url);
    const auto answer = fetch(url);
    ASSERT_TRUE(answer);
    if (c.size <= cap) {
      EXPECT_TRUE(answer->succeeded) << answer->error;
      EXPECT_EQ(answer->body.size(), c.size);
    } else {
      EXPECT_FALSE(answer->succeeded);
      // A body that is too large is dropped whole; the handler must not receive the part that had
      // already been read.
      EXPECT_TRUE(answer->body.empty());
      EXPECT_THAT(answer->error, HasSubstr("larger than"));
    }
  }
}

TEST_F(HttpClientTest, OtherSchemesFailWithoutConnecting) {
  IdlePort silent(IdlePort::Mode::Silent);
  ASSERT_GT(silent.port(), 0);
  // Keeps a regression from stalling on a port that never speaks.
  client->setTotalTimeout(std::chrono::seconds(2));
  const std::string hostAndPort = "127.0.0.1:" + std::to_string(silent.port());
  // The file URL could be read without any network, so it must be refused for its scheme alone.
  // The last entry has no scheme, which must not be taken to mean http.
  const std::vector<std::string> urls = {"ftp://" + hostAndPort + "/promotions.json",
                                         "gopher://" + hostAndPort + "/", "file:///dev/null",
                                         hostAndPort + "/no-scheme"};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const auto answer = fetch(url);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_EQ(answer->status, 0);
    EXPECT_THAT(answer->error, HasSubstr("http and https"));
  }
  // The kernel completes connections to a listening socket before anyone accepts them, so an
  // attempt by any of the requests above would still show up here.
  EXPECT_FALSE(silent.wasConnected());
}

TEST_F(HttpClientTest, RedirectsStayOnHttpAndAreLimited) {
  IdlePort silent(IdlePort::Mode::Silent);
  ASSERT_GT(silent.port(), 0);
  client->setTotalTimeout(std::chrono::seconds(2));
  const std::string ftpUrl = "ftp://127.0.0.1:" + std::to_string(silent.port()) + "/x";
  // The first request goes to the local server over http, so only the redirect target is at fault
  // in the first two cases. The third never reaches a final page and must be ended by the redirect
  // limit or, failing that, by the timeout.
  for (const std::string& url :
       {server.url("/redirect?to=" + ftpUrl), server.url("/redirect?to=file:///dev/null"),
        server.url("/loop")}) {
    SCOPED_TRACE(url);
    const auto answer = fetch(url);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->succeeded);
    EXPECT_TRUE(answer->body.empty());
    EXPECT_FALSE(answer->error.empty());
  }
  EXPECT_FALSE(silent.wasConnected());
}

}  // namespace
}  // namespace pathfork_test
