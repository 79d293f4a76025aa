#pragma once
// A stand-in for the maker's web API server, for development and tests:
//   GET /api/v1/getVersion (any query)  the configured answer, as application/json
//   GET /share?tag=pathfork              the share page the game's share links point to
//   OPTIONS on those two                 204, a browser's preflight: GET allowed
// Anything else is a 404. Every answer carries Access-Control-Allow-Origin (the options'
// allowOrigin), so the browser build may read them from another origin.

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

#include "tools/api-server/ApiServerOptions.h"

class ApiServer {
 public:
  // One line per request answered ("GET /path?query 200"); none when empty.
  using RequestLog = std::function<void(const std::string&)>;

  explicit ApiServer(ApiServerOptions options, RequestLog log = {});
  ~ApiServer();  // stop()
  ApiServer(const ApiServer&) = delete;
  ApiServer& operator=(const ApiServer&) = delete;

  // Binds, starts listening on a thread of its own and returns once requests are being
  // served; false when the address cannot be bound or the server never came up.
  bool start();
  void stop();
  bool running() const;

  // The port bound (the chosen one for port 0); -1 before start().
  int port() const { return port_; }
  // "http://ADDRESS:PORT/", what the game's apiBaseUrl should be.
  std::string baseUrl() const;

  // The share page, also kept as a static file beside the server's sources.
  static const char* sharePage();

 private:
  void addRoutes();

  ApiServerOptions options_;
  RequestLog log_;
  httplib::Server server_;
  std::thread listener_;
  int port_ = -1;
};
