// Request URLs, the general request operation and the user identifier it may bring back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/base/Random48.h"
#include "engine/platform/store/UserDefault.h"
#include "net/ApiCenter.h"
#include "tests/net/NetTestSupport.h"

namespace {

using engine::HttpResponse;
using engine::UserDefault;
using nettest::ApiCenterTest;

constexpr const char* kUuidKey = "USER_UUID";

// Adds nothing to ApiCenterTest, which supplies app, server, requests and the helpers; it only
// gives these tests their own suite name.
class ApiRequestTest : public ApiCenterTest {};

TEST_F(ApiRequestTest, UrlHasTheBaseTheOperationAndAFreshCacheValue) {
  struct Row {
    const char* base;
    const char* name;
  };
  const Row rows[] = {
      {"http://127.0.0.1:8787/", "getVersion"},
      {"https://api.example.org/pathfork/", "registUser"},
  };
  // Made first: making it seeds the shared generator from the clock.
  ApiCenter* center = ApiCenter::getInstance();
  for (const Row& row : rows) {
    app.settings.apiBaseUrl = row.base;
    for (const long seed : {1L, 20240601L}) {
      // The C library's numbers for the seed: the game draws the same on every platform.
      srand48(seed);
      // The expected values are drawn in the order the URLs will be made. Each getApiUrl call must
      // take exactly one number from the shared generator: a second draw inside it would make the
      // next URL miss the value expected here.
      const long first = lrand48() % 1000;
      const long second = lrand48() % 1000;
      engine::Random48::shared().setSeed(seed);
      const std::string prefix = std::string(row.base) + "api/v1/" + row.name +
                                 "?platform=" + NET_TEST_PLATFORM + "&v=1&tag=pathfork&cache=";
      EXPECT_EQ(center->getApiUrl(row.name), prefix + std::to_string(first));
      EXPECT_EQ(center->getApiUrl(row.name), prefix + std::to_string(second));
    }
  }
}

TEST_F(ApiRequestTest, PlatformIsTheBuildsSystemUnlessTheHostIsThePhone) {
  struct Row {
    const char* host;
    std::string platform;
  };
  // The desktop host reports the system the tests were built for, while the phone host reports
  // "android" on whatever system the test runs.
  const Row rows[] = {{"desktop", NET_TEST_PLATFORM}, {"phone", "android"}};
  app.settings.apiBaseUrl = "http://127.0.0.1:8787/";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.host);
    app.settings.host = row.host;
    EXPECT_EQ(ApiCenter::platform(), row.platform);
    const std::string url = ApiCenter::getInstance()->getApiUrl("getVersion");
    EXPECT_NE(url.find("?platform=" + row.platform + "&"), std::string::npos) << url;
  }
}

TEST_F(ApiRequestTest, ConsecutiveUrlsMostlyDifferInTheirCacheValue) {
  app.settings.apiBaseUrl = "http://127.0.0.1:8787/";
  const std::string prefix = std::string("http://127.0.0.1:8787/api/v1/getVersion?platform=") +
                             NET_TEST_PLATFORM + "&v=1&tag=pathfork&cache=";
  std::set<std::string> seen;
  std::string previous;
  int differing = 0;
  constexpr int kUrls = 200;
  for (int i = 0; i < kUrls; ++i) {
    const std::string url = ApiCenter::getInstance()->getApiUrl("getVersion");
    ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
    const std::string cache = url.substr(prefix.size());
    // At most three digits and no leading zero, which is exactly how the numbers 0 to 999 are
    // written.
    ASSERT_TRUE(!cache.empty() && cache.size() <= 3 &&
                cache.find_first_not_of("0123456789") == std::string::npos &&
                (cache == "0" || cache[0] != '0'))
        << url;
    if (i > 0 && cache != previous) ++differing;
    previous = cache;
    seen.insert(cache);
  }
  // Of 200 URLs, 199 have a predecessor, and a draw repeats it about once in 1000. Five repeats
  // are allowed, so at least 194 must differ.
  EXPECT_GE(differing, kUrls - 1 - 5);
  // 200 draws from 1000 values give about 181 distinct ones on average, so 150 leaves room for
  // chance but fails a generator that keeps to a few values.
  EXPECT_GE(seen.size(), 150u) << "values spread over 0 to 999";
}

TEST_F(ApiRequestTest, GeneralRequestBringsAUuidThatIsStoredAndFlushed) {
  const std::string path = openStoreFile();
  ASSERT_NO_FATAL_FAILURE(serve({"--raw-body", R"({"uuid": "5c1e-77ab"})"}));
  ApiCenter* center = ApiCenter::getInstance();
  // The center is shared by the tests, so the count is compared with its value before the request,
  // not with a fixed number.
  const int idle = center->referenceCount();
  center->apiRequestWithCallback(
      ApiCenter::RequestType::Get, center->getApiUrl("getVersion"),
      [](const HttpResponse& response) { ApiCenter::getInstance()->registUUID(response); });
  // Checked before waiting: the request must hold a reference until its answer has been handled,
  // and give it back afterwards.
  EXPECT_EQ(center->referenceCount(), idle + 1) << "held until answered";
  ASSERT_TRUE(awaitAnswers(1));
  EXPECT_EQ(center->referenceCount(), idle);

  EXPECT_EQ(UserDefault::getInstance()->getStringForKey(kUuidKey, ""), "5c1e-77ab");
  // A second store on the same file sees only what has been flushed.
  UserDefault reader;
  ASSERT_TRUE(reader.open(path));
  EXPECT_EQ(reader.getStringForKey(kUuidKey, ""), "5c1e-77ab") << "the value reached the file";
  reader.close();
}

TEST_F(ApiRequestTest, GeneralRequestWithoutHandlerIsStillSent) {
  ASSERT_NO_FATAL_FAILURE(serve({"--version", "1"}));
  // A null handler must neither stop the request from going out nor be called when the answer
  // arrives.
  ApiCenter::getInstance()->apiRequestWithCallback(
      ApiCenter::RequestType::Get, server->baseUrl() + "api/v1/getVersion", nullptr);
  ASSERT_TRUE(awaitAnswers(1));
  EXPECT_EQ(requests.awaitTargets(1).size(), 1u);
  EXPECT_FALSE(app.promotionsEnabled) << "only loadVersion reads versions";
}

TEST_F(ApiRequestTest, OnlyAStringUuidOfASucceededObjectAnswerIsStored) {
  struct Row {
    const char* name;
    bool succeeded;
    const char* body;
    const char* stored;  // what USER_UUID holds afterwards
  };
  // Text is stored as it is, even when empty, but a value of another type is not converted: 42
  // leaves the earlier identifier in place. The failed request carries a valid body, so only its
  // failure can be what keeps the identifier out.
  const Row rows[] = {
      {"string", true, R"({"uuid": "a1b2"})", "a1b2"},
      {"empty string", true, R"({"uuid": ""})", ""},
      {"number", true, R"({"uuid": 42})", "earlier"},
      {"null", true, R"({"uuid": null})", "earlier"},
      {"object", true, R"({"uuid": {"id": "a1b2"}})", "earlier"},
      {"missing", true, R"({"user": "a1b2"})", "earlier"},
      {"top-level array", true, R"([{"uuid": "a1b2"}])", "earlier"},
      {"not JSON", true, "uuid=a1b2", "earlier"},
      {"failed request", false, R"({"uuid": "a1b2"})", "earlier"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set again for each row, so that a value stored by the row before cannot pass for this row's
    // result.
    UserDefault::getInstance()->setStringForKey(kUuidKey, "earlier");
    HttpResponse response;
    response.succeeded = row.succeeded;
    response.status = row.succeeded ? 200 : 503;
    response.body = row.body;
    // The response is built by hand and passed in directly, so these rows need no server and no
    // waiting.
    ApiCenter::getInstance()->registUUID(response);
    // The default "none" differs from both "earlier" and the empty string, so a key that was
    // removed is not mistaken for one left alone or set to empty text.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(kUuidKey, "none"), row.stored);
  }
}

}  // namespace
