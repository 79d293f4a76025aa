// The stand-in server: its command line, and that it answers what the static files for an
// ordinary web server hold.

#include "tools/api-server/ApiServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/api-server/ApiServerOptions.h"

namespace {

// Binary mode keeps every byte as stored, so bodies can be compared exactly. A missing file
// records a failure naming the path and yields an empty string; the calling test goes on from
// there.
std::string readStaticFile(const std::string& relative) {
  std::ifstream in(std::string(NET_TEST_STATIC_DIR) + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ApiServerTest, CommandLinesThatWork) {
  // One command line and the options it must give. The body is the complete response text,
  // trailing newline included.
  struct Row {
    std::vector<std::string> arguments;
    int port;
    const char* bind;
    const char* body;
    int status;
  };
  // A --version value is pasted in as written, so -1.5e0 does not become -1.5. A --version-string
  // value is quoted and escaped: the quotes and the line break in say "hi" come out as \" and \n.
  // A --raw-body value goes out untouched, without an added newline, even when it is not valid
  // JSON, like [1.
  const Row rows[] = {
      {{}, 8787, "127.0.0.1", "{\"version\": 1}\n", 200},
      {{"--port", "0", "--version", "2"}, 0, "127.0.0.1", "{\"version\": 2}\n", 200},
      {{"--version", "-1.5e0"}, 8787, "127.0.0.1", "{\"version\": -1.5e0}\n", 200},
      {{"--version-string", "2"}, 8787, "127.0.0.1", "{\"version\": \"2\"}\n", 200},
      {{"--version-string", "say \"hi\"\n"},
       8787,
       "127.0.0.1",
       "{\"version\": \"say \\\"hi\\\"\\n\"}\n",
       200},
      {{"--raw-body", "[1"}, 8787, "127.0.0.1", "[1", 200},
      {{"--status", "500", "--bind", "0.0.0.0"}, 8787, "0.0.0.0", "{\"version\": 1}\n", 500},
  };
  for (const Row& row : rows) {
    std::string error;
    const std::optional<ApiServerOptions> options = parseApiServerOptions(row.arguments, error);
    // Must be fatal, because the lines below dereference the options.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->port, row.port);
    EXPECT_EQ(options->bindAddress, row.bind);
    EXPECT_EQ(options->versionBody, row.body);
    EXPECT_EQ(options->status, row.status);
  }
}

TEST(ApiServerTest, CommandLinesThatAreRefused) {
  // The numeric rows sit just outside the limits: 65536 is one past the highest port, and 99 and
  // 600 enclose the statuses 100 to 599. The --version rows must fail because only a JSON number
  // is taken, and JSON allows no leading zero as in 02. Two options that both set the body exclude
  // each other in either order.
  const std::vector<std::vector<std::string>> refused = {
      {"--port"},
      {"--port", "65536"},
      {"--port", "80a"},
      {"--status", "99"},
      {"--status", "600"},
      {"--version", "two"},
      {"--version", "\"2\""},
      {"--version", "[2]"},
      {"--version", "02"},
      {"--version", "1", "--raw-body", "{}"},
      {"--version-string", "1", "--version", "1"},
      {"--bind", ""},
      {"--verbose"},
      {"8787"},
  };
  for (const auto& arguments : refused) {
    std::string error;
    EXPECT_FALSE(parseApiServerOptions(arguments, error)) << arguments.front();
    // The string is new for each row, so a message from an earlier row cannot satisfy this.
    EXPECT_FALSE(error.empty());
  }
}

TEST(ApiServerTest, AllowOriginTakesAnyOriginOrExactlyOne) {
  struct Row {
    std::string value;
    bool accepted;
  };
  // Accepted is either a lone * or a scheme, a host and an optional port from 1 to 65535, with
  // nothing after it, not even a slash. The value is sent as a response header, where a line break
  // would begin another header, so the rows with \r\n and \n have to be refused.
  const Row rows[] = {
      {"*", true},
      {"http://localhost:8080", true},
      {"https://pathfork.example.org", true},
      {"http://127.0.0.1:65535", true},
      {"http://[::1]:8080", true},
      {"", false},
      {"**", false},
      {"localhost:8080", false},
      {"http://", false},
      {"http://localhost:8080/", false},
      {"http://localhost:8080/index.html", false},
      {"http://localhost:0", false},
      {"http://localhost:65536", false},
      {"http://localhost:+80", false},
      {"http://local host", false},
      {"http://localhost\r\nSet-Cookie: a=b", false},
      {"http://localhost\nX-Injected: 1", false},
      {"http://localhost, http://other", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    std::string error;
    const auto options = parseApiServerOptions({"--allow-origin", row.value}, error);
    EXPECT_EQ(options.has_value(), row.accepted) << error;
    if (options) {
      EXPECT_EQ(options->allowOrigin, row.value);
    }
  }
  // Without the option, any origin is allowed.
  std::string error;
  const auto defaults = parseApiServerOptions({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->allowOrigin, "*");
}

// Runs a real server and a client for each test. The client is declared after the server and so is
// destroyed first, while the server still exists.
class ApiServerRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Port 0 lets the system pick a free port, so test processes running side by side do not
    // collide. The number is known only after start(), which is why the client is created last.
    const auto options = parseApiServerOptions({"--port", "0"}, error);
    ASSERT_TRUE(options) << error;
    server = std::make_unique<ApiServer>(*options);
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
  }

  std::unique_ptr<ApiServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ApiServerRoutesTest, AnswersWhatTheStaticFilesHold) {
  struct Row {
    const char* target;
    const char* file;
    const char* type;
  };
  // The query of getVersion does not change its answer: three different targets map to the same
  // file. /share does depend on its query, as the next test shows.
  const Row rows[] = {
      {"/api/v1/getVersion", "api/v1/getVersion", "application/json"},
      {"/api/v1/getVersion?platform=android&v=1&tag=pathfork&cache=417", "api/v1/getVersion",
       "application/json"},
      {"/api/v1/getVersion?platform=web&v=1&tag=pathfork&cache=5", "api/v1/getVersion",
       "application/json"},
      {"/share?tag=pathfork", "share/index.html", "text/html; charset=utf-8"},
  };
  for (const Row& row : rows) {
    const httplib::Result result = client->Get(row.target);
    // A Result is false when no response arrived at all, and it may not be dereferenced then.
    ASSERT_TRUE(result) << row.target;
    EXPECT_EQ(result->status, 200) << row.target;
    EXPECT_EQ(result->get_header_value("Content-Type"), row.type) << row.target;
    EXPECT_EQ(result->body, readStaticFile(row.file)) << row.target;
  }
}

TEST_F(ApiServerRoutesTest, EverythingElseIsNotFound) {
  // /share answers only for the known tag, and the path of the static file behind it is not a
  // route itself.
  for (const char* target : {"/share", "/share?tag=other", "/", "/api/v1/getVersion/x",
                             "/api/v1/registUser", "/share/index.html"}) {
    const httplib::Result result = client->Get(target);
    ASSERT_TRUE(result) << target;
    EXPECT_EQ(result->status, 404) << target;
  }
}

TEST_F(ApiServerRoutesTest, EveryAnswerMayBeReadFromAnotherOrigin) {
  const httplib::Headers fromPage{{"Origin", "http://localhost:8080"}};
  // The last target is a 404, and it too must carry the header, or a page could not read the
  // error.
  for (const char* target : {"/api/v1/getVersion?platform=web", "/share?tag=pathfork", "/"}) {
    const httplib::Result result = client->Get(target, fromPage);
    ASSERT_TRUE(result) << target;
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), "*") << target;
  }
  // A browser may send such an OPTIONS request before the real one to ask whether it is permitted.
  const httplib::Result preflight = client->Options(
      "/api/v1/getVersion",
      {{"Origin", "http://localhost:8080"}, {"Access-Control-Request-Method", "GET"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 204);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
  // Searches instead of comparing, so the server may list further methods.
  EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Methods").find("GET"),
            std::string::npos);
}

TEST(ApiServerTest, OneAllowedOriginIsNamedAndVariesByOrigin) {
  std::string error;
  const auto options =
      parseApiServerOptions({"--port", "0", "--allow-origin", "http://localhost:8080"}, error);
  ASSERT_TRUE(options) << error;
  ApiServer server(*options);
  ASSERT_TRUE(server.start());
  httplib::Client client("127.0.0.1", server.port());
  // No Origin header is sent here, yet the configured origin is still named. Vary tells caches
  // that the answer can differ by origin.
  const httplib::Result result = client.Get("/api/v1/getVersion");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), "http://localhost:8080");
  EXPECT_EQ(result->get_header_value("Vary"), "Origin");
}

TEST_F(ApiServerRoutesTest, ListensOnTheLoopbackAndStopsOnRequest) {
  EXPECT_EQ(server->baseUrl(), "http://127.0.0.1:" + std::to_string(server->port()) + "/");
  EXPECT_TRUE(server->running());
  server->stop();
  EXPECT_FALSE(server->running());
  // No response at all is expected here, not an error status: after stop() the port no longer
  // answers.
  EXPECT_FALSE(client->Get("/api/v1/getVersion"));
}

}  // namespace
