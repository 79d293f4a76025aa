/*
 * Surrounds the API client with what its tests need: a real server on the loopback, a port that
 * refuses connections, a record of requests and a loop that plays frames until answers arrive. A
 * case first calls serve() or serveNothing(), which point apiBaseUrl at the port in use, then
 * sends requests and calls awaitAnswers(), which counts events in the trace. The request record is
 * written through the server's logger and read by the test thread, so a mutex guards it. TearDown
 * cancels open requests before the server goes.
 */
#include "tests/net/NetTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/platform/store/UserDefault.h"
#include "net/ApiCenter.h"
#include "tools/api-server/ApiServerOptions.h"

namespace nettest {

RefusingPort::RefusingPort() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
  // The bind left the choice of port to the system, so it has to be read back. After a failure
  // port_ stays -1, which serveNothing() checks for.
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (socket_ >= 0) ::close(socket_);
}

ApiServer::RequestLog RequestRecord::logger() {
  // The callback keeps a pointer to this record, which must therefore outlive the server. The
  // fixture declares it before the server for that order.
  return [this](const std::string& line) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    }
    arrived_.notify_all();
  };
}

std::vector<std::string> RequestRecord::awaitTargets(size_t count) const {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return lines_.size() >= count; });
  }
  // The lock above has ended by now; targets() takes the same mutex, which cannot be locked twice
  // by one thread.
  return targets();
}

std::vector<std::string> RequestRecord::targets() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // "GET <target> <status>"
  std::vector<std::string> targets;
  for (const std::string& line : lines_) {
    // For "GET /share?tag=a 200" the first space is at 3 and the last at 16, so 12 characters from
    // 4 are kept.
    const size_t from = line.find(' ') + 1;
    targets.push_back(line.substr(from, line.rfind(' ') - from));
  }
  return targets;
}

void ApiCenterTest::SetUpTestSuite() {
  ::setenv("no_proxy", "127.0.0.1", 1);
}

void ApiCenterTest::TearDown() {
  // No answer of this case may reach the next one, and no request may keep the instance.
  ApiCenter::getInstance()->cancelAll();
  server.reset();
  refusing.reset();
  engine::UserDefault::destroyInstance();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  EngineTest::TearDown();
}

void ApiCenterTest::serve(const std::vector<std::string>& arguments) {
  std::vector<std::string> withPort = arguments;
  withPort.insert(withPort.end(), {"--port", "0"});
  std::string error;
  std::optional<ApiServerOptions> options = parseApiServerOptions(withPort, error);
  ASSERT_TRUE(options) << error;
  // Stops a server from an earlier call before the next one is created.
  server.reset();
  server = std::make_unique<ApiServer>(*options, requests.logger());
  ASSERT_TRUE(server->start());
  app.settings.apiBaseUrl = server->baseUrl();
}

void ApiCenterTest::serveNothing() {
  server.reset();
  refusing = std::make_unique<RefusingPort>();
  ASSERT_GT(refusing->port(), 0);
  app.settings.apiBaseUrl = "http://127.0.0.1:" + std::to_string(refusing->port()) + "/";
}

size_t ApiCenterTest::answers() const {
  const auto events = trace.ofKind("http");
  // Only events with an "ok" field are answers, whether they succeeded or not.
  return static_cast<size_t>(std::count_if(
      events.begin(), events.end(), [](const auto& event) { return event.fields.has("ok"); }));
}

bool ApiCenterTest::awaitAnswers(size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    // Answers are delivered by playing a frame, so sleeping alone would never raise the count.
    director()->mainLoop(engine::testing::kFrame);
    if (answers() >= count) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::string ApiCenterTest::openStoreFile() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  // Names of parameterized tests contain slashes, which would split the folder name into nested
  // folders.
  std::replace(name.begin(), name.end(), '/', '_');
  folder_ = std::filesystem::path(NET_TEST_TEMP_DIR) /
            ("net_test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "store.sqlite").string();
  EXPECT_TRUE(engine::UserDefault::getInstance()->open(path));
  return path;
}

}  // namespace nettest
