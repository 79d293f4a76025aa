#include "tools/api-server/ApiServer.h"

#include <chrono>
#include <utility>

namespace {

// cpp-httplib 0.11 has no readiness wait of its own: is_running() turns true once its
// accept loop runs, and stop() before that point would be lost.
constexpr std::chrono::seconds kStartPatience{10};

}  // namespace

ApiServer::ApiServer(ApiServerOptions options, RequestLog log)
    : options_(std::move(options)), log_(std::move(log)) {
  addRoutes();
}

ApiServer::~ApiServer() {
  stop();
}

void ApiServer::addRoutes() {
  // One answer per connection: a connection the game keeps alive would otherwise hold
  // stop() for the whole keep-alive time-out.
  server_.set_keep_alive_max_count(1);
  // Every answer, a 404 too, may be read by a page of the allowed origin (the browser build
  // is served from another port or host than the web API).
  httplib::Headers crossOrigin{{"Access-Control-Allow-Origin", options_.allowOrigin}};
  // A single origin is an answer that differs by who asks, as far as caches are concerned.
  if (options_.allowOrigin != "*") crossOrigin.emplace("Vary", "Origin");
  server_.set_default_headers(std::move(crossOrigin));
  // The game's GETs carry no header of their own and need no preflight; a browser that asks
  // anyway hears that GET is what these routes take.
  const auto preflight = [](const httplib::Request&, httplib::Response& response) {
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET, OPTIONS");
    response.set_header("Access-Control-Max-Age", "600");
  };
  server_.Options("/api/v1/getVersion", preflight);
  server_.Options("/share", preflight);
  server_.Get("/api/v1/getVersion", [this](const httplib::Request&, httplib::Response& response) {
    response.status = options_.status;
    response.set_header("Cache-Control", "no-store");
    response.set_content(options_.versionBody, "application/json");
  });
  server_.Get("/share", [](const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("tag") != "pathfork") {
      response.status = 404;
      response.set_content("no such share page\n", "text/plain");
      return;
    }
    response.set_content(sharePage(), "text/html; charset=utf-8");
  });
  if (log_) {
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
      log_(request.method + " " + request.target + " " + std::to_string(response.status));
    });
  }
}

bool ApiServer::start() {
  if (listener_.joinable()) return running();
  if (options_.port == 0) {
    port_ = server_.bind_to_any_port(options_.bindAddress);
  } else if (server_.bind_to_port(options_.bindAddress, options_.port)) {
    port_ = options_.port;
  }
  if (port_ <= 0) {
    port_ = -1;
    return false;
  }
  listener_ = std::thread([this] { server_.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + kStartPatience;
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!server_.is_running()) {
    stop();
    return false;
  }
  return true;
}

void ApiServer::stop() {
  server_.stop();
  if (listener_.joinable()) listener_.join();
}

bool ApiServer::running() const {
  return server_.is_running();
}

std::string ApiServer::baseUrl() const {
  const bool ipv6 = options_.bindAddress.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + options_.bindAddress + "]" : options_.bindAddress;
  return "http://" + host + ":" + std::to_string(port_) + "/";
}
