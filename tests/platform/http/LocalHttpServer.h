#pragma once
// An HTTP server on 127.0.0.1 inside the test process, on a port the system picks, with the
// routes the client tests ask for:
//   /ok                 200 with a small JSON body (kOkBody)
//   /status/<n>         status n, body "status <n>" (none for 204)
//   /bytes/<n>          n bytes with a Content-Length
//   /chunked/<n>        n bytes, chunked, so no length is announced
//   /slow               answers only once the gate opens (or the server's patience ends)
//   /redirect?to=<url>  302 to <url>
//   /loop               302 to itself

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pathfork_test {

class LocalHttpServer {
 public:
  static constexpr const char* kOkBody = "{\"promotions\":[\"spring\"]}";

  LocalHttpServer();
  ~LocalHttpServer();  // opens the gate, then stops

  bool running() const { return running_; }
  std::string url(const std::string& path) const;

  // True once a /slow request has arrived (false after a generous wait).
  bool awaitSlowRequest();
  void openGate();
  // True when a /slow request stopped waiting for the gate: the client kept the
  // connection open far longer than it should have.
  bool gateGaveUp() const;

 private:
  void addRoutes();
  void holdUntilGateOpens();

  httplib::Server server_;
  std::thread listener_;
  int port_ = -1;
  bool running_ = false;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int slowArrivals_ = 0;
  bool gateOpen_ = false;
  bool gaveUp_ = false;
};

}  // namespace pathfork_test
