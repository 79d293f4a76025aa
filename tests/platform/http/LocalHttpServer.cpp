/*
 * Serves canned answers from a cpp-httplib server on a background thread and lets a test decide
 * when /slow replies. The constructor registers the routes, binds a port and only then starts the
 * listener, while the destructor opens the gate before it stops and joins. The handler for /slow
 * runs on a server thread, so the gate flags and arrival count it shares with the test's thread
 * are touched only under mutex_, and changed_ signals in both directions.
 */
#include "tests/platform/http/LocalHttpServer.h"

#include <algorithm>
#include <chrono>

namespace pathfork_test {
namespace {

// Shorter than the client's default total time-out, so a client that ignored a shorter
// test time-out would get a late success instead of the expected failure.
constexpr std::chrono::seconds kGatePatience{8};
constexpr std::chrono::seconds kStartPatience{30};

size_t sizeFrom(const httplib::Request& request) {
  // The routes capture \d+, so there is at least one digit to parse: /bytes/12 gives 12.
  return std::stoul(request.matches[1]);
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  addRoutes();
  port_ = server_.bind_to_any_port("127.0.0.1");
  // With no port there is no thread either: running_ stays false, and the destructor's joinable()
  // check skips the join.
  if (port_ <= 0) return;
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  // cpp-httplib 0.11 has no readiness wait of its own.
  const auto deadline = std::chrono::steady_clock::now() + kStartPatience;
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  running_ = server_.is_running();
}

LocalHttpServer::~LocalHttpServer() {
  // Must come first: a handler still held at the gate would otherwise delay the join until
  // kGatePatience ran out.
  openGate();
  server_.stop();
  if (listener_.joinable()) listener_.join();
}

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::addRoutes() {
  server_.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(kOkBody, "application/json");
  });
  server_.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.status = static_cast<int>(sizeFrom(request));
    // A 204 has no body by definition; sending one would corrupt the kept-alive connection.
    if (response.status != 204) {
      response.set_content("status " + std::to_string(response.status), "text/plain");
    }
  });
  server_.Get(R"(/bytes/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(std::string(sizeFrom(request), 'x'), "application/octet-stream");
  });
  server_.Get(R"(/chunked/(\d+))",
              [](const httplib::Request& request, httplib::Response& response) {
                const size_t total = sizeFrom(request);
                response.set_chunked_content_provider(
                    "application/octet-stream", [total](size_t offset, httplib::DataSink& sink) {
                      const std::string chunk(std::min<size_t>(64 * 1024, total - offset), 'x');
                      // For a total of 100000 the first call writes 65536 bytes, the second 34464
                      // and then ends the body. A total of 0 writes nothing and goes straight to
                      // done().
                      if (!chunk.empty() && !sink.write(chunk.data(), chunk.size())) return false;
                      if (offset + chunk.size() >= total) sink.done();
                      return true;
                    });
              });
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    holdUntilGateOpens();
    response.set_content("late", "text/plain");
  });
  server_.Get("/redirect", [](const httplib::Request& request, httplib::Response& response) {
    response.set_redirect(request.get_param_value("to"));
  });
  server_.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/loop");
  });
}

void LocalHttpServer::holdUntilGateOpens() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++slowArrivals_;
  changed_.notify_all();
  // The wait releases the mutex, so openGate() can get in. The gate never closes again, so a
  // request arriving after it opened passes at once.
  if (!changed_.wait_for(lock, kGatePatience, [this] { return gateOpen_; })) gaveUp_ = true;
}

bool LocalHttpServer::awaitSlowRequest() {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, kStartPatience, [this] { return slowArrivals_ > 0; });
}

void LocalHttpServer::openGate() {
  std::lock_guard<std::mutex> lock(mutex_);
  gateOpen_ = true;
  changed_.notify_all();
}

bool LocalHttpServer::gateGaveUp() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return gaveUp_;
}

}  // namespace pathfork_test
