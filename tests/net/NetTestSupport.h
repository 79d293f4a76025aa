#pragma once
// The API client against the stand-in server, both inside the test process: a GameApp, a
// fresh engine, a server started per case, and the test thread playing the main thread.

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/support/EngineTestFixture.h"
#include "tools/api-server/ApiServer.h"

namespace nettest {

// A port on 127.0.0.1 that is bound but not listening: connecting is refused at once, and
// holding the socket keeps anyone else from starting to listen there meanwhile.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = -1;
};

// The request targets a server saw ("/api/v1/getVersion?platform=..."), from its own thread.
// The server logs a request after it has sent the answer, so the client may hold the answer
// before the record holds the request: a test that counts requests waits for them.
class RequestRecord {
 public:
  ApiServer::RequestLog logger();
  std::vector<std::string> targets() const;
  // The targets once there are at least `count` of them, or after 10 s as they are then.
  std::vector<std::string> awaitTargets(size_t count) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<std::string> lines_;
};

class ApiCenterTest : public engine::testing::EngineTest {
 protected:
  // A proxy from the environment would carry requests for 127.0.0.1 elsewhere.
  static void SetUpTestSuite();
  void TearDown() override;

  // A server on a free port with these api-server options; apiBaseUrl points to it.
  void serve(const std::vector<std::string>& arguments);
  // apiBaseUrl points to a port where nothing listens.
  void serveNothing();

  // Plays frames until the HTTP client has delivered `count` answers since the case began;
  // false if that never happens within a generous deadline.
  bool awaitAnswers(size_t count);
  size_t answers() const;

  // A store file in a fresh folder under the build's temp directory.
  std::string openStoreFile();

  GameApp app;
  RequestRecord requests;
  std::unique_ptr<ApiServer> server;
  std::unique_ptr<RefusingPort> refusing;

 private:
  std::filesystem::path folder_;
};

}  // namespace nettest
